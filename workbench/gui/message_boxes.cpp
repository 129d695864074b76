#include "workbench/gui/message_boxes.h"
#include "workbench/gui/work_focus.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace wb::gui {

MessageAnswer QtMessageBoxes::Show(std::string_view text, std::string_view caption, MessageButtons buttons) {
  QMessageBox box(parent_);
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box.setWindowTitle(caption.empty() ? QApplication::applicationName()
                                     : QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // "Yes" gives something up (leaving without saving): Enter answers "No".
      box.setDefaultButton(QMessageBox::No);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  // The control the clerk works in gets the keyboard focus back once the box has
  // closed, with its window active again, whatever the window system does on its own;
  // the menu bar (a command chosen from it by the keyboard) gives it straight to that
  // control, without holding it a moment that a screen reader would announce.
  QWidget* window = parent_ != nullptr ? parent_->window() : QApplication::activeWindow();
  const QPointer<WorkFocus> focus = window != nullptr ? &WorkFocus::Of(*window) : nullptr;
  const int answer = box.exec();
  if (focus != nullptr) focus->ReturnAfterBox();
  switch (answer) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return MessageAnswer::Ok;
  }
}

namespace {

// Bells given to RingTheBell and not rung yet: the application's thread rings them
// when their event comes, or Finish before the program ends, whichever is first.
std::atomic<int> bellsOwed = 0;

void RingOwedBells() {
  for (int owed = bellsOwed.exchange(0); owed > 0; --owed) QApplication::beep();
}

}  // namespace

QtBeeper::QtBeeper(std::string server, std::function<void()> bell)
    : sink_(std::move(server), QCoreApplication::applicationName().toStdString()), queue_(sink_, std::move(bell)) {}

bool QtBeeper::Finish() {
  const bool sounded = queue_.Drain(kEndGrace);
  if (QCoreApplication::instance() != nullptr) RingOwedBells();
  return sounded;
}

void QtBeeper::RingTheBell() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    ++bellsOwed;
    QMetaObject::invokeMethod(application, RingOwedBells, Qt::QueuedConnection);
  }
}

int QtBeeper::BellsOwed() { return bellsOwed; }

void ImmediateProcessEnder::Exit(int code) {
  beeper_.Finish();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace wb::gui
