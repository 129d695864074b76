#include "workbench/gui/dispatcher.h"

#include <exception>
#include <new>
#include <string>

namespace wb::gui {
namespace {

// What every message of a handler that ran out of memory begins with.
constexpr std::string_view kOutOfMemory = "Yaddaş çatmadı: ";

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

std::string OutOfMemoryMessage(std::string_view command) {
  const std::size_t first = command.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(kOutOfMemory) + "əməliyyat yerinə yetirilmədi.";
  const std::string_view caption = command.substr(first, command.find_last_not_of(' ') + 1 - first);
  return std::string(kOutOfMemory) + "\"" + std::string(caption) + "\" əmri yerinə yetirilmədi.";
}

std::string StartOutOfMemoryMessage() { return std::string(kOutOfMemory) + "proqram başladıla bilmədi."; }

bool Dispatch(const Handler& handler, MessageBoxes& boxes, std::string_view command) {
  if (!handler) return true;
  std::string message;
  try {
    const HandlerRun run;
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // What the handler had taken is given back by now.
    message = OutOfMemoryMessage(command);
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
