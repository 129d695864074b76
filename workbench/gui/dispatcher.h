#pragma once
// Every event handler of the windows runs through Dispatch, as a message loop runs
// its handlers: an exception the handler does not catch is shown in a message box
// and the program carries on with the next event.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "workbench/core/platform.h"

namespace wb::gui {

using Handler = std::function<void()>;

// Runs handler (an empty handler does nothing). An escaping std::exception is shown
// with its what() text, anything else with the empty text, in an Ok box without a
// caption; but a handler that ran out of memory (std::bad_alloc) is told by
// OutOfMemoryMessage(command), command being the caption of the menu command the
// handler runs (empty for a handler of no menu command), once the handler's stack has
// unwound and given back what it took, with the process's memory reserve
// (TakeMemoryReserve) given back while the box shows; where not even that box can be
// made, the message goes to standard error. Returns true when the handler ran to its
// end.
bool Dispatch(const Handler& handler, MessageBoxes& boxes, std::string_view command = {});

// What the user is told when a handler ran out of memory: that the menu command of
// that caption (or, for an empty caption, the operation) was not carried out. What it
// did before writes whole files only, so no file is left half written.
std::string OutOfMemoryMessage(std::string_view command);
// The same when the program could not start for want of memory.
std::string StartOutOfMemoryMessage();

// Which handler runs now: a number of its own for each handler Dispatch runs, nested
// ones included, and 0 outside every handler. Once a nested handler has ended, the
// one around it has its number again.
std::uint64_t RunningHandler();

}  // namespace wb::gui
