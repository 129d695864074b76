/*
 * Wires the report window to its grid, its unit selector and its message boxes. Every user action
 * goes through Run, which passes the handler and the window's message boxes to Dispatch. Focus
 * moves between selector and grid with Ctrl+Tab and Ctrl+Shift+Tab. While the grid is disabled at
 * country level, the selector takes the focus the grid would get. The first show restores the
 * saved focus, and activation is deferred to the event loop so FormActivate runs after the
 * activation is handled.
 */
#include "workbench/gui/report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QObject>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "workbench/gui/message_boxes.h"
#include "workbench/gui/qt_text.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/gui/work_focus.h"

namespace wb::gui {

namespace {

// Calls onActivate on every activation of the watched window (a child of it).
class ActivationWatch final : public QObject {
 public:
  // The watch is a child of the window, so it is deleted with it.
  ActivationWatch(QObject* window, std::function<void()> onActivate)
      : QObject(window), onActivate_(std::move(onActivate)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returns false, so the window still gets every event it watches.
    if (watched == parent() && event->type() == QEvent::WindowActivate) onActivate_();
    return false;
  }

 private:
  std::function<void()> onActivate_;
};

// Calls action once, as soon as the event loop is free again after the first paint of
// the watched window (its parent), and goes.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QObject* window, std::function<void()> action) : QObject(window), action_(std::move(action)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Clearing action_ makes a second Paint, arriving before deleteLater takes effect, do nothing.
    if (watched == parent() && event->type() == QEvent::Paint && action_) {
      watched->removeEventFilter(this);
      // A zero timer runs the action once the event loop is free. With the window as context, it
      // is dropped if the window is gone by then.
      QTimer::singleShot(0, parent(), std::exchange(action_, {}));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void ReportWindow::AfterFirstPaint(std::function<void()> action) { new FirstPaintWatch(this, std::move(action)); }

void ReportWindow::PrepareTransfersLater() {
  QTimer::singleShot(0, this, [this] { PrepareBusyCursor(*this); });
}

ReportWindow::ReportWindow(MessageBoxes* boxes) {
  // Without given boxes the window owns its own, so messageBoxes_ is never null for Run and the
  // message methods.
  if (boxes == nullptr) {
    ownMessageBoxes_ = std::make_unique<QtMessageBoxes>(this);
    boxes = ownMessageBoxes_.get();
  }
  messageBoxes_ = boxes;
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::Run(const Handler& handler) { Dispatch(handler, *messageBoxes_); }

void ReportWindow::WireSelector(std::function<void(int)> unitChosen, std::function<void(int)> selectUnit,
                                std::function<void()> switchUnit) {
  unitChosen_ = std::move(unitChosen);
  selectUnit_ = std::move(selectUnit);
  switchUnit_ = std::move(switchUnit);
  // unitChosen_ runs before ComboBox1Change, which calls switchUnit_. All three callbacks must be
  // set before the selector signals fire, since calling an empty std::function throws.
  connect(ComboBox1, &UnitSelector::chosen, this, [this](int index) {
    Run([this, index] {
      unitChosen_(index);
      ComboBox1Change();
    });
  });
  connect(ComboBox1, &UnitSelector::contextRequested, this, [this] { Run([this] { ComboBox1ContextPopup(); }); });
  connect(ComboBox1, &UnitSelector::characterTyped, this, [this] { Run([this] { ComboBox1KeyPress(); }); });
}

void ReportWindow::LinkSelectorToGrid(ReportGridWidget& grid) {
  grid_ = &grid;
  WorkFocus& focus = WorkFocus::Of(*this);
  focus.Watch(grid);
  // A move to nowhere, the grid or anything inside it may be turned to the selector; any other
  // target passes unchanged.
  focus.SetDetour([this](QWidget* to) -> QWidget* {
    return to == nullptr || to == grid_ || grid_->isAncestorOf(to) ? SelectorInPlaceOfDisabledGrid(to) : to;
  });
  // The QPointer lets toGrid, kept by a shortcut on the selector, do nothing once the grid is
  // destroyed.
  QPointer<QWidget> table(&grid);
  const auto toSelector = [this](Qt::FocusReason reason) { ComboBox1->setFocus(reason); };
  const auto toGrid = [this, table](Qt::FocusReason reason) {
    if (table == nullptr) return;
    // The editor, while it is still open; else the table itself.
    QWidget* back = WorkFocus::Of(*this).LastWithin(*table);
    // Falls back to the table when the last focused widget is gone, hidden, disabled or outside
    // the table.
    if (back == nullptr || !back->isVisible() || !back->isEnabled() || (back != table && !table->isAncestorOf(back)))
      back = table;
    back->setFocus(reason);
  };
  const std::pair<QKeySequence, Qt::FocusReason> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), Qt::TabFocusReason},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), Qt::BacktabFocusReason},
  };
  for (const auto& [sequence, reason] : keys) {
    // On the grid the shortcut also fires from its children, such as the editor. On the selector
    // it fires only when the selector itself has the focus.
    new QShortcut(sequence, &grid, [toSelector, reason] { toSelector(reason); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(sequence, ComboBox1, [toGrid, reason] { toGrid(reason); }, Qt::WidgetShortcut);
  }
}

QWidget* ReportWindow::SelectorInPlaceOfDisabledGrid(QWidget* to) const {
  // The selector is substituted only when the grid is disabled, the selected unit is country
  // level, and the selector can take the focus.
  const bool countryLevelDisabled = grid_ != nullptr && !grid_->IsEnabled() && selectedUnit_ &&
                                    selectedUnit_() == kCountryLevel;
  return countryLevelDisabled && ComboBox1->isVisible() && ComboBox1->isEnabled() ? ComboBox1 : to;
}

void ReportWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first time, before the window is active: where the focus begins.
  if (!event->spontaneous() && !shownOnce_) {
    shownOnce_ = true;
    WorkFocus::Of(*this).Restore();
  }
}

bool ReportWindow::focusNextPrevChild(bool next) {
  // The base class goes first; the selector is tried only when it found no next control.
  if (QMainWindow::focusNextPrevChild(next)) return true;
  // A disabled grid lets Tab and Shift+Tab go on: where no other control takes the
  // focus, the selector, where the clerk chooses the unit to work on, does.
  QWidget* focus = focusWidget();
  if (grid_ == nullptr || grid_->IsEnabled() || focus == nullptr || (focus != grid_ && !grid_->isAncestorOf(focus)))
    return false;
  if (!ComboBox1->isVisible() || !ComboBox1->isEnabled()) return false;
  ComboBox1->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void ReportWindow::ComboBox1Change() { switchUnit_(); }

void ReportWindow::ComboBox1KeyPress() {
  selectUnit_(kCountryLevel);
  ComboBox1Change();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  bool ends = true;
  // ends starts true, so the close goes on unless FormClose returns false.
  Run([this, &ends] { ends = FormClose(); });
  if (ends)
    event->accept();
  else
    event->ignore();
}

void ReportWindow::ShowWriteFailure(const WriteFailure& failure) {
  const std::uint64_t handler = RunningHandler();
  // The same failure is shown once per running handler. Handler 0 means none is running, so every
  // failure is then shown.
  if (handler != 0 && handler == failureShownIn_ && failure == failureShown_) return;
  failureShownIn_ = handler;
  failureShown_ = failure;
  messageBoxes_->Show(WriteFailureMessage(failure));
}

bool ReportWindow::LeaveWithoutSaving(const WriteFailure* failure) {
  // A null failure means nothing is unsaved, so leaving needs no question.
  if (failure == nullptr) return true;
  return messageBoxes_->Show(LeaveUnsavedQuestion(*failure), {}, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void ReportWindow::WatchActivation() {
  new ActivationWatch(this, [this] {
    QTimer::singleShot(0, this, [this] { Run([this] { FormActivate(); }); });
  });
}

void ReportWindow::FormActivate() {
  // ActivationCount limits CheckForUpdate to the first activation while it is still 0.
  if (ActivationCount != 0) return;
  ActivationCount = 1;
  CheckForUpdate();
}

void ReportWindow::MarkDefault(std::string_view menuItem) { MainMenu1->SetDefault(menuItem); }

void ReportWindow::SetTitle(std::string_view title) { Label1->setText(Shown(title)); }

}  // namespace wb::gui
