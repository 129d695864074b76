#include "workbench/gui/dispatcher.h"

#include <exception>
#include <string>

namespace wb::gui {
namespace {

std::uint64_t lastHandler = 0;
std::uint64_t runningHandler = 0;

// Numbers the handler for as long as it runs.
class HandlerRun {
 public:
  HandlerRun() : outer_(runningHandler) { runningHandler = ++lastHandler; }
  ~HandlerRun() { runningHandler = outer_; }
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

 private:
  std::uint64_t outer_;
};

}  // namespace

std::uint64_t RunningHandler() { return runningHandler; }

bool Dispatch(const Handler& handler, MessageBoxes& boxes) {
  if (!handler) return true;
  std::string message;
  try {
    const HandlerRun run;
    handler();
    return true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message.clear();
  }
  // Shown outside the handler: the box runs its own loop and may take long.
  boxes.Show(message, {}, MessageButtons::Ok);
  return false;
}

}  // namespace wb::gui
