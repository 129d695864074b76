#pragma once
// What a user does to a program's window while a network transfer runs under the
// freeze guard, every 50 ms: asks it to paint, presses the sending and checking keys
// (F12, F11, F10, F5), clicks the grid and the menu item of the command that runs.
// Counts what it saw, only while a transfer runs.
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <functional>

#include "workbench/gui/transfer_guard.h"

namespace testing_fakes {

template <class Form>
class TransferPoker : public QObject {
 public:
  TransferPoker(Form& form, const char* item) : form_(form), item_(item) {
    form.installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, [this] { Poke(); });
    timer_.start(50);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && UnderWay()) ++paints;
    return false;
  }
  void Stop() { timer_.stop(); }

  int ticks = 0;             // the timer fired while a transfer ran
  int paints = 0;            // the window painted while a transfer ran
  bool busyCursor = true;    // the busy cursor showed at every tick
  bool triggered = false;    // the menu item ran its command at some tick
  std::function<void()> onThirdTick;

 private:
  static bool UnderWay() { return wb::gui::WindowTransferGuard::TransferUnderWay(); }
  void Poke() {
    if (!UnderWay()) return;
    ++ticks;
    form_.update();
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyCursor = busyCursor && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    for (const Qt::Key key : {Qt::Key_F12, Qt::Key_F11, Qt::Key_F10, Qt::Key_F5}) QTest::keyClick(&form_, key);
    QTest::mouseClick(form_.AdvStringGrid1, Qt::LeftButton);
    triggered = triggered || form_.MainMenu1->Trigger(item_);
    if (ticks == 3 && onThirdTick) onThirdTick();
  }

  Form& form_;
  const char* item_;
  QTimer timer_;
};

}  // namespace testing_fakes
