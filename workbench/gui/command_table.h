#pragma once
// The main menu as a table of named items: submenus and commands with their captions,
// shortcut keys, visibility, enabled state and default marks.
//
// A command runs when its item is clicked or its shortcut key is pressed in the window
// that owns the menu bar, and only while the item and every menu above it are
// enabled. Visibility does not matter to the key: a hidden item's shortcut still
// fires, also under a hidden menu. The table handles the keys itself rather than
// through Qt's shortcuts, which skip hidden items, ignore the enabled state of the
// menus above and yield Ins and Shift+Ins to a focused line editor.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/platform.h"
#include "workbench/gui/dispatcher.h"

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;

namespace wb::gui {

class CommandTable : public QObject {
  Q_OBJECT

 public:
  // Builds its items into bar (a child of the table's window) and listens to the
  // application's keys from now on. Handlers run through Dispatch with boxes.
  CommandTable(QMenuBar& bar, MessageBoxes& boxes);
  ~CommandTable() override;
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  // A submenu named name under the menu parent ("" = the menu bar), after its
  // earlier items. Throws std::invalid_argument for a name in use or an unknown parent.
  void AddMenu(std::string_view name, std::string_view caption, std::string_view parent = {});
  // A command item; parent "" puts the command on the menu bar itself. The shortcut's
  // text is shown after the caption; an empty handler makes an item that does nothing.
  void AddCommand(std::string_view name, std::string_view caption, std::string_view parent,
                  const QKeySequence& shortcut = {}, Handler handler = {});
  void SetHandler(std::string_view name, Handler handler);

  // The item's own flags; the calls below throw std::out_of_range for an unknown name.
  void SetVisible(std::string_view name, bool visible);
  bool IsVisible(std::string_view name) const;
  void SetEnabled(std::string_view name, bool enabled);
  bool IsEnabled(std::string_view name) const;
  // The item and every menu above it are enabled: a click or the key runs it.
  bool IsReachable(std::string_view name) const;

  // Marks the default item of its menu (drawn bold); its siblings lose the mark.
  void SetDefault(std::string_view name);
  bool IsDefault(std::string_view name) const;

  // Shows the item with a tick that no click takes away.
  void SetTicked(std::string_view name);
  bool IsTicked(std::string_view name) const;

  // What a click on the item does: runs its handler when the item is reachable and
  // no network transfer runs (workbench/gui/transfer_guard.h). Returns true when the
  // handler ran (also when it ended in an exception).
  bool Trigger(std::string_view name);

  std::string Caption(std::string_view name) const;
  // The menu the item is in; "" for the menu bar.
  std::string Parent(std::string_view name) const;
  QKeySequence Shortcut(std::string_view name) const;
  // The Qt objects behind an item, for layout and tests. Menu is null for a command.
  QAction* Action(std::string_view name) const;
  QMenu* Menu(std::string_view name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    std::string name, caption, parent;
    QKeySequence shortcut;
    Handler handler;
    QMenu* menu = nullptr;      // set for a submenu
    QAction* action = nullptr;  // the command's action or the submenu's menu action
    bool visible = true, enabled = true, isDefault = false, ticked = false;
  };

  Item& Add(std::string_view name, std::string_view caption, std::string_view parent);
  Item& Find(std::string_view name);
  const Item& Find(std::string_view name) const;
  const Item* ReachableCommandFor(const QKeyEvent& key) const;
  // Runs the command's handler through Dispatch, as a menu command of its caption,
  // then gives the window's keyboard focus back to where the clerk works when the
  // command left it nowhere or on the menu bar.
  void Run(const Item& item);
  bool InOwnWindow(QObject* watched) const;

  QPointer<QMenuBar> bar_;
  MessageBoxes& boxes_;
  std::map<std::string, std::unique_ptr<Item>, std::less<>> items_;
  std::vector<const Item*> order_;  // in the order of adding: the first match of a key wins
};

}  // namespace wb::gui
