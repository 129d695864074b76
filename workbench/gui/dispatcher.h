#pragma once
// Every event handler of the windows runs through Dispatch, as a message loop runs
// its handlers: an exception the handler does not catch is shown in a message box
// and the program carries on with the next event.
#include <cstdint>
#include <functional>

#include "workbench/core/platform.h"

namespace wb::gui {

using Handler = std::function<void()>;

// Runs handler (an empty handler does nothing). An escaping std::exception is shown
// with its what() text, anything else with the empty text, in an Ok box without a
// caption. Returns true when the handler ran to its end.
bool Dispatch(const Handler& handler, MessageBoxes& boxes);

// Which handler runs now: a number of its own for each handler Dispatch runs, nested
// ones included, and 0 outside every handler. Once a nested handler has ended, the
// one around it has its number again.
std::uint64_t RunningHandler();

}  // namespace wb::gui
