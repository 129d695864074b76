#include "workbench/gui/work_focus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace wb::gui {
namespace {

bool IsMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

bool TakesFocus(const QWidget* widget) {
  return widget != nullptr && !IsMenu(widget) && widget->isVisible() && widget->isEnabled();
}

// A child of the window that follows the application's focus.
class WorkFocusMemory final : public QObject {
 public:
  explicit WorkFocusMemory(QWidget& window) : QObject(&window), window_(window) {
    Note(window.focusWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Note(now); });
  }

  QWidget* Work() const { return work_; }

 private:
  void Note(QWidget* widget) {
    if (widget != nullptr && !IsMenu(widget) && widget->window() == &window_) work_ = widget;
  }

  QWidget& window_;
  QPointer<QWidget> work_;
};

WorkFocusMemory* MemoryOf(QWidget& window) {
  for (QObject* child : window.children())
    if (auto* memory = dynamic_cast<WorkFocusMemory*>(child)) return memory;
  return nullptr;
}

}  // namespace

void RememberWorkFocus(QWidget& window) {
  if (MemoryOf(window) == nullptr) new WorkFocusMemory(window);
}

void RestoreWorkFocus(QWidget& window) {
  if (!window.isVisible() || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
    return;
  QWidget* focus = window.focusWidget();
  // A control the command gave the focus to keeps it, shown or not: a hidden error
  // window lets go of it when the clerk leaves it.
  if (focus != nullptr && !IsMenu(focus)) return;
  const WorkFocusMemory* memory = MemoryOf(window);
  QWidget* work = memory != nullptr ? memory->Work() : nullptr;
  if (TakesFocus(work)) {
    work->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* next = window.nextInFocusChain(); next != nullptr && next != &window; next = next->nextInFocusChain()) {
    if (next->window() == &window && TakesFocus(next) && (next->focusPolicy() & Qt::TabFocus) != 0) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace wb::gui
