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
#include <atomic>
#include <functional>

#include "workbench/core/transfer_guard.h"

class QObject;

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

}  // namespace wb::gui
