#include "workbench/gui/dispatcher.h"

#include <exception>
#include <string>

namespace wb::gui {

bool Dispatch(const Handler& handler, MessageBoxes& boxes) {
  if (!handler) return true;
  std::string message;
  try {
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
