#pragma once
// Where the keyboard focus of a window belongs: the control the clerk works in, the one
// that last had the focus there, the menu bar and its menus aside. A command chosen from
// the menu bar by the keyboard leaves the focus on the bar, a message box takes it
// away, and a control the focus was on may have been hidden meanwhile; after a command
// or a message box the focus goes back to where the clerk can go on. One object per
// window remembers it for all of them, and also the control last focused within an area
// of the window (the grid, its cell editor included), for the keys that lead back there.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace wb::gui {

class WorkFocus final : public QObject {
 public:
  // The window's own, made the first time it is asked for; it lives as long as the
  // window and follows the focus from then on.
  static WorkFocus& Of(QWidget& window);

  // From now on remembers the control last focused within area (area or a child of it).
  void Watch(QWidget& area);
  // That control, while it exists; null before the focus was ever there.
  QWidget* LastWithin(const QWidget& area) const;

  // Where the focus would go, the window may send it elsewhere: detour gets that control
  // (null when none takes it) and returns the one that is to have the focus.
  void SetDetour(std::function<QWidget*(QWidget* to)> detour);

  // After a command: when no control of the window has the focus, or its menu bar has
  // it, gives the focus to the control remembered, or else to the first the Tab key
  // reaches; a control the command gave the focus to keeps it, shown or not (a hidden
  // error window lets go of it when the clerk leaves it). The detour has the last word.
  // Nothing happens while a modal box or a menu is open, or while the window is hidden.
  void Restore();
  // After a modal box has closed: the window is active again and the focus back on the
  // control remembered, whatever the window system did on its own; then as Restore.
  void ReturnAfterBox();

 private:
  explicit WorkFocus(QWidget& window);
  void Note(QWidget* widget);
  void GiveTo(QWidget* widget, Qt::FocusReason reason) const;

  struct Area {
    QPointer<QWidget> area;
    QPointer<QWidget> last;
  };

  QWidget& window_;
  QPointer<QWidget> work_;
  std::vector<Area> areas_;
  std::function<QWidget*(QWidget* to)> detour_;
};

}  // namespace wb::gui
