#include "workbench/gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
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
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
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

QtBeeper::QtBeeper(std::string server, std::function<void()> bell)
    : sink_(std::move(server), QCoreApplication::applicationName().toStdString()), queue_(sink_, std::move(bell)) {}

void QtBeeper::RingTheBell() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

void ImmediateProcessEnder::Exit(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace wb::gui
