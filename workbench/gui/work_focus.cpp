/*
 * Follows the application's focusChanged signal to remember, for one window, the control the clerk
 * works in and the last control focused inside each watched area. Focus on menus, on other windows
 * or on nothing is ignored. QPointer fields drop to null when their control is deleted. Restore
 * chooses a target in this order: the window's current non-menu focus, then the remembered control
 * if it can take focus, then the first Tab stop. The detour may then replace that choice.
 */
#include "workbench/gui/work_focus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace wb::gui {
namespace {

bool IsMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

bool TakesFocus(const QWidget* widget) {
  // A hidden or disabled control is passed over, as is a menu.
  return widget != nullptr && !IsMenu(widget) && widget->isVisible() && widget->isEnabled();
}

bool Within(const QWidget& area, const QWidget* widget) {
  return widget == &area || area.isAncestorOf(widget);
}

// The first control of window that the Tab key reaches.
QWidget* FirstTabStop(QWidget& window) {
  // Goes once round the focus chain, starting after the window and stopping when the chain comes
  // back to it. Controls of other top-level windows, and those without the Tab bit in their focus
  // policy, are skipped.
  for (QWidget* next = window.nextInFocusChain(); next != nullptr && next != &window; next = next->nextInFocusChain()) {
    if (next->window() == &window && TakesFocus(next) && (next->focusPolicy() & Qt::TabFocus) != 0) return next;
  }
  return nullptr;
}

}  // namespace

WorkFocus::WorkFocus(QWidget& window) : QObject(&window), window_(window) {
  // Seeds work_ with the current focus, so it is set before the first focus change.
  Note(window.focusWidget());
  // With this as the context object, the connection ends when the WorkFocus is destroyed along
  // with its window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Note(now); });
}

WorkFocus& WorkFocus::Of(QWidget& window) {
  // Only direct children are searched, so repeated calls return the object made the first time.
  for (QObject* child : window.children())
    if (auto* focus = dynamic_cast<WorkFocus*>(child)) return *focus;
  return *new WorkFocus(window);
}

void WorkFocus::Note(QWidget* widget) {
  if (widget == nullptr || IsMenu(widget) || widget->window() != &window_) return;
  work_ = widget;
  for (Area& a : areas_)
    if (a.area != nullptr && Within(*a.area, widget)) a.last = widget;
}

void WorkFocus::Watch(QWidget& area) {
  if (std::none_of(areas_.begin(), areas_.end(), [&area](const Area& a) { return a.area == &area; }))
    areas_.push_back({&area, Within(area, work_) ? work_ : nullptr});
}

QWidget* WorkFocus::LastWithin(const QWidget& area) const {
  for (const Area& a : areas_)
    if (a.area == &area) return a.last;
  return nullptr;
}

void WorkFocus::SetDetour(std::function<QWidget*(QWidget* to)> detour) { detour_ = std::move(detour); }

void WorkFocus::GiveTo(QWidget* widget, Qt::FocusReason reason) const {
  // Null, and the control that already has the focus, are skipped, so no extra focus events are
  // sent.
  if (widget != nullptr && widget != window_.focusWidget()) widget->setFocus(reason);
}

void WorkFocus::Restore() {
  if (!window_.isVisible() || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
    return;
  QWidget* focus = window_.focusWidget();
  QWidget* to = nullptr;
  Qt::FocusReason reason = Qt::OtherFocusReason;
  if (focus != nullptr && !IsMenu(focus)) {
    to = focus;  // the control the command gave the focus to, or the one it was on
  } else if (TakesFocus(work_)) {
    to = work_;
  } else {
    to = FirstTabStop(window_);
    // Only the fallback to the first Tab stop is reported as Tab focus.
    reason = Qt::TabFocusReason;
  }
  if (detour_) {
    QWidget* instead = detour_(to);
    // A control swapped in by the detour gets OtherFocusReason.
    if (instead != to) reason = Qt::OtherFocusReason;
    to = instead;
  }
  GiveTo(to, reason);
}

void WorkFocus::ReturnAfterBox() {
  if (!window_.isVisible()) return;
  window_.activateWindow();
  // The focus is put on work_ explicitly, so Restore finds it as the window's focus and keeps it
  // unless the detour says otherwise.
  if (TakesFocus(work_)) work_->setFocus(Qt::ActiveWindowFocusReason);
  Restore();
}

}  // namespace wb::gui
