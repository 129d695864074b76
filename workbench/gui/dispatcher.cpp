#include "workbench/gui/dispatcher.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "workbench/system/memory_reserve.h"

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

// The message of OutOfMemoryMessage in pieces, so that it can be told without taking
// memory.
struct OutOfMemoryParts {
  std::string_view opening, caption, rest;
};
OutOfMemoryParts PartsOfOutOfMemoryMessage(std::string_view command) {
  const std::size_t first = command.find_first_not_of(' ');
  if (first == std::string_view::npos) return {"", "", "əməliyyat yerinə yetirilmədi."};
  return {"\"", command.substr(first, command.find_last_not_of(' ') + 1 - first), "\" əmri yerinə yetirilmədi."};
}

// Tells that the command of that caption ran out of memory: the room kept aside from
// the start is lent to the box, which must not fail for want of memory in turn; where
// not even the box can be made, the message goes to standard error.
void ShowOutOfMemory(MessageBoxes& boxes, std::string_view command) {
  const MemoryReserveGivenBack room;
  try {
    boxes.Show(OutOfMemoryMessage(command), {}, MessageButtons::Ok);
  } catch (const std::bad_alloc&) {
    const OutOfMemoryParts parts = PartsOfOutOfMemoryMessage(command);
    for (const std::string_view piece : {kOutOfMemory, parts.opening, parts.caption, parts.rest, std::string_view("\n")})
      std::fwrite(piece.data(), 1, piece.size(), stderr);
  }
}

}  // namespace

std::uint64_t RunningHandler() { return runningHandler; }

std::string OutOfMemoryMessage(std::string_view command) {
  const OutOfMemoryParts parts = PartsOfOutOfMemoryMessage(command);
  return std::string(kOutOfMemory) + std::string(parts.opening) + std::string(parts.caption) + std::string(parts.rest);
}

std::string StartOutOfMemoryMessage() { return std::string(kOutOfMemory) + "proqram başladıla bilmədi."; }

bool Dispatch(const Handler& handler, MessageBoxes& boxes, std::string_view command) {
  if (!handler) return true;
  std::string message;
  bool outOfMemory = false;
  try {
    const HandlerRun run;
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // Told below, once the handler's stack has unwound and what it had taken is given
    // back: making the message here may itself find no memory.
    outOfMemory = true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message.clear();
  }
  // Shown outside the handler: the box runs its own loop and may take long.
  if (outOfMemory) {
    ShowOutOfMemory(boxes, command);
    return false;
  }
  boxes.Show(message, {}, MessageButtons::Ok);
  return false;
}

}  // namespace wb::gui
