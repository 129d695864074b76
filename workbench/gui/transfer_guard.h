#pragma once
// The freeze guard of both programs: every network transfer (the mail sends of both
// channels, the update's requests) runs under it. The transfer runs on a thread of
// its own while the window's thread spins an event loop of its own: the windows
// keep painting and answering the window system and the accessibility bus, timers
// run, and what the transfer posts (the download's progress) is shown. Meanwhile the
// program takes no input: keys, mouse buttons and wheels, shortcuts, context menus
// and drops are dropped, the command table runs no command, and a request to close
// a window waits until the transfer and the command around it have ended, and is
// then carried out; a transfer that may be given up (the update's requests, not a
// mail send, which must not go half or twice) is given up at such a request, so
// that the close comes within moments. The mouse cursor shows the busy cursor meanwhile.
//
// The command's own steps stay on the window's thread: message boxes, locks and
// progress run there before and after the transfer, as without the guard.
//
// Where a command runs its transfers before the user has asked for anything (the
// update check at the first activation), KeptKeys keeps the keys typed meanwhile
// instead of dropping them.
#include <atomic>
#include <functional>

#include "workbench/core/transfer_guard.h"

class QObject;
class QWidget;

namespace wb::gui {

class WindowTransferGuard final : public wb::TransferGuard {
 public:
  WindowTransferGuard();
  ~WindowTransferGuard() override;
  WindowTransferGuard(const WindowTransferGuard&) = delete;
  WindowTransferGuard& operator=(const WindowTransferGuard&) = delete;

  // On the window's thread; without an application object, or on another thread,
  // the transfer runs at once on the calling thread.
  void Run(const std::function<void()>& transfer) override;
  // The same; a request to close a window while it runs, or one still waiting when
  // it starts, sets cancel (the close is then carried out as for any transfer).
  void RunCancellable(const std::function<void()>& transfer, std::atomic<bool>& cancel) override;
  void Post(std::function<void()> work) override;

  // True while a transfer runs under any window guard (the window's thread only).
  static bool TransferUnderWay();

 private:
  void RunOffThread(const std::function<void()>& transfer, std::atomic<bool>* cancel);

  QObject* context_;  // on the window's thread; what is posted runs through it
};

// Makes the busy cursor ready for the screen window is on, so that the first transfer
// shows it at once instead of loading its image from the cursor theme then, while the
// window waits. Nothing is shown: the cursor is set on a window of its own that is
// never shown and goes again at once; the platform keeps what it loaded for the screen.
void PrepareBusyCursor(const QWidget& window);

// While one is open (on the window's thread, made while no transfer runs), the keys
// typed while a transfer runs under a window guard are kept instead of dropped; the
// mouse, the wheel and the menu commands are refused as ever. Once it is released
// (or ends) the kept keys reach the program in the order typed, one in each turn of
// the event loop, each to the widget that has the keyboard focus when it comes, as if
// typed then: a shortcut among them runs its command, and a message box that one of
// them opens takes the next ones. Keys typed while kept keys still wait come after
// them. A transfer that starts while kept keys wait (a command a kept key ran) drops
// the keys still waiting, as it drops the keys typed while it runs. A request to close
// a window made while keys are kept is carried out after they have been delivered.
class KeptKeys {
 public:
  KeptKeys();
  ~KeptKeys();  // releases the keys unless they were dropped
  KeptKeys(const KeptKeys&) = delete;
  KeptKeys& operator=(const KeptKeys&) = delete;

  // From now on the kept keys are delivered, and keys are dropped again while a
  // transfer runs.
  void Release();
  // The kept keys are forgotten, and keys are dropped again while a transfer runs.
  void Drop();

  // True while keys are kept or wait to be delivered.
  static bool Waiting();

 private:
  bool open_ = true;
};

}  // namespace wb::gui
