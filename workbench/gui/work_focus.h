#pragma once
// The control of a window a clerk works in: the one that last had the keyboard focus
// there, the menu bar and its menus aside. A command chosen from the menu bar by the
// keyboard leaves the focus on the bar, and a control the focus was on may have been
// hidden meanwhile; after a command or a message box the focus goes back to where the
// clerk can go on.
class QWidget;

namespace wb::gui {

// From now on remembers the control of window that last had the focus.
void RememberWorkFocus(QWidget& window);

// When no control of window has the focus, or its menu bar has it, gives the focus to
// the control remembered, or else to the first the Tab key reaches. Nothing happens
// while a modal box or a menu is open, or when window is hidden.
void RestoreWorkFocus(QWidget& window);

}  // namespace wb::gui
