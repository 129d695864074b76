#include "workbench/gui/command_table.h"
#include "workbench/gui/qt_text.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/gui/work_focus.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <utility>

namespace wb::gui {
namespace {


// The caption as Qt shows it: '&' is doubled so that no letter becomes a mnemonic;
// the shortcut's text goes after a tab, where menus show key names.
QString MenuText(std::string_view caption, const QKeySequence& shortcut) {
  QString text = FromUtf8(caption);
  text.replace(QLatin1Char('&'), QLatin1String("&&"));
  if (!shortcut.isEmpty()) text += QLatin1Char('\t') + shortcut.toString(QKeySequence::PortableText);
  return text;
}

QFont MarkFont(bool isDefault) {
  QFont font;  // only the weight is set; the rest comes from the menu
  if (isDefault) font.setBold(true);
  return font;
}

// Modifiers that take part in a shortcut; the keypad flag does not (the Ins of the
// keypad is Ins).
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

CommandTable::CommandTable(QMenuBar& bar, MessageBoxes& boxes) : QObject(&bar), bar_(&bar), boxes_(boxes) {
  bar.setNativeMenuBar(false);
  WorkFocus::Of(*bar.window());
  QCoreApplication::instance()->installEventFilter(this);
}

CommandTable::~CommandTable() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

CommandTable::Item& CommandTable::Add(std::string_view name, std::string_view caption, std::string_view parent) {
  if (name.empty() || items_.find(name) != items_.end())
    throw std::invalid_argument("menu item name empty or in use: " + std::string(name));
  if (!parent.empty()) {
    const auto found = items_.find(parent);
    if (found == items_.end() || found->second->menu == nullptr)
      throw std::invalid_argument("no such menu: " + std::string(parent));
  }
  auto item = std::make_unique<Item>();
  item->name = name;
  item->caption = caption;
  item->parent = parent;
  Item& added = *item;
  items_.emplace(std::string(name), std::move(item));
  order_.push_back(&added);
  return added;
}

void CommandTable::AddMenu(std::string_view name, std::string_view caption, std::string_view parent) {
  Item& item = Add(name, caption, parent);
  const QString text = MenuText(caption, {});
  item.menu = parent.empty() ? bar_->addMenu(text) : Find(parent).menu->addMenu(text);
  item.menu->setObjectName(FromUtf8(name));
  item.action = item.menu->menuAction();
}

void CommandTable::AddCommand(std::string_view name, std::string_view caption, std::string_view parent,
                              const QKeySequence& shortcut, Handler handler) {
  if (shortcut.count() > 1) throw std::invalid_argument("a shortcut is one key: " + std::string(name));
  Item& item = Add(name, caption, parent);
  item.shortcut = shortcut;
  item.handler = std::move(handler);
  QWidget* owner = parent.empty() ? static_cast<QWidget*>(bar_.data()) : Find(parent).menu;
  item.action = new QAction(MenuText(caption, shortcut), owner);
  item.action->setObjectName(FromUtf8(name));
  owner->addAction(item.action);
  const std::string key(name);
  connect(item.action, &QAction::triggered, this, [this, key] {
    // A click toggles a checkable action before it reports the trigger: a tick stays.
    const Item& clicked = Find(key);
    if (clicked.action->isCheckable()) clicked.action->setChecked(clicked.ticked);
    Trigger(key);
  });
}

void CommandTable::SetHandler(std::string_view name, Handler handler) {
  Item& item = Find(name);
  if (item.menu != nullptr) throw std::invalid_argument("a menu has no handler: " + std::string(name));
  item.handler = std::move(handler);
}

CommandTable::Item& CommandTable::Find(std::string_view name) {
  const auto found = items_.find(name);
  if (found == items_.end()) throw std::out_of_range("no such menu item: " + std::string(name));
  return *found->second;
}

const CommandTable::Item& CommandTable::Find(std::string_view name) const {
  const auto found = items_.find(name);
  if (found == items_.end()) throw std::out_of_range("no such menu item: " + std::string(name));
  return *found->second;
}

void CommandTable::SetVisible(std::string_view name, bool visible) {
  Item& item = Find(name);
  item.visible = visible;
  item.action->setVisible(visible);
}

bool CommandTable::IsVisible(std::string_view name) const { return Find(name).visible; }

void CommandTable::SetEnabled(std::string_view name, bool enabled) {
  Item& item = Find(name);
  item.enabled = enabled;
  item.action->setEnabled(enabled);
}

bool CommandTable::IsEnabled(std::string_view name) const { return Find(name).enabled; }

bool CommandTable::IsReachable(std::string_view name) const {
  for (const Item* item = &Find(name);; item = &Find(item->parent)) {
    if (!item->enabled) return false;
    if (item->parent.empty()) return true;
  }
}

void CommandTable::SetDefault(std::string_view name) {
  Item& marked = Find(name);
  for (const auto& [key, item] : items_) {
    if (item->parent != marked.parent) continue;
    item->isDefault = item.get() == &marked;
    item->action->setFont(MarkFont(item->isDefault));
  }
}

bool CommandTable::IsDefault(std::string_view name) const { return Find(name).isDefault; }

void CommandTable::SetTicked(std::string_view name) {
  Item& item = Find(name);
  item.ticked = true;
  item.action->setCheckable(true);
  item.action->setChecked(true);
}

bool CommandTable::IsTicked(std::string_view name) const { return Find(name).ticked; }

bool CommandTable::Trigger(std::string_view name) {
  const Item& item = Find(name);
  if (item.menu != nullptr || !IsReachable(name)) return false;
  // No command while a network transfer runs (through the accessibility bus, say).
  if (WindowTransferGuard::TransferUnderWay()) return false;
  Run(item);
  return true;
}

void CommandTable::Run(const Item& item) {
  // The handler may replace the table's handlers: it runs from a copy.
  const Handler handler = item.handler;
  const std::string caption = item.caption;
  const QPointer<QMenuBar> bar = bar_;
  Dispatch(handler, boxes_, caption);
  // Whichever way the command was chosen, the keyboard is where the clerk can go on.
  if (bar) WorkFocus::Of(*bar->window()).Restore();
}

std::string CommandTable::Caption(std::string_view name) const { return Find(name).caption; }

std::string CommandTable::Parent(std::string_view name) const { return Find(name).parent; }

QKeySequence CommandTable::Shortcut(std::string_view name) const { return Find(name).shortcut; }

QAction* CommandTable::Action(std::string_view name) const { return Find(name).action; }

QMenu* CommandTable::Menu(std::string_view name) const { return Find(name).menu; }

const CommandTable::Item* CommandTable::ReachableCommandFor(const QKeyEvent& key) const {
  const int code = key.key();
  if (code == 0 || code == Qt::Key_unknown || code == Qt::Key_Shift || code == Qt::Key_Control ||
      code == Qt::Key_Alt || code == Qt::Key_Meta || code == Qt::Key_AltGr)
    return nullptr;
  const QKeySequence pressed(QKeyCombination(key.modifiers() & kShortcutModifiers, static_cast<Qt::Key>(code)));
  for (const Item* item : order_) {
    if (item->menu == nullptr && !item->shortcut.isEmpty() && item->shortcut == pressed && IsReachable(item->name))
      return item;
  }
  return nullptr;
}

bool CommandTable::InOwnWindow(QObject* watched) const {
  if (!bar_) return false;
  if (const auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == bar_->window();
  return false;
}

bool CommandTable::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  if (QApplication::activeModalWidget() != nullptr || !bar_) return false;
  auto* key = static_cast<QKeyEvent*>(event);

  // A key press passes by here once for the window and then for each widget it
  // propagates to; the command runs at the first widget, which ends the propagation.
  const bool inWindow = InOwnWindow(watched);
  const bool windowOverride = type == QEvent::ShortcutOverride && !inWindow &&
                              watched == bar_->window()->windowHandle();
  if (!inWindow && !windowOverride) return false;
  const Item* item = ReachableCommandFor(*key);
  if (item == nullptr) return false;
  key->accept();
  // Claiming the override makes the key arrive as a key press, ahead of Qt's own
  // shortcuts and of the focused widget's use of it.
  if (type == QEvent::ShortcutOverride) return true;
  Run(*item);
  return true;
}

}  // namespace wb::gui
