#pragma once
// The shell both programs' main windows share: the message boxes they show (the
// window's own Qt ones unless it is given others), the dispatcher their handlers run
// through, the close that runs the form's close handler, the surroundings of a table
// or form view: the menu item marked default and the title label; the unit selector
// and the report book tied to the window; and the activation that runs the
// self-update's check once.
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "workbench/core/book_consolidation.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_book.h"
#include "workbench/core/report_view.h"
#include "workbench/core/write_failure.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/gui/report_grid_widget.h"
#include "workbench/gui/unit_selector.h"

class QCloseEvent;
class QShowEvent;

namespace wb::gui {

class ReportWindow : public QMainWindow, protected ViewSurroundings {
 public:
  ~ReportWindow() override;

  // Controls, named as on the forms.
  QLabel* Label1 = nullptr;           // the title of the view shown
  UnitSelector* ComboBox1 = nullptr;  // the reporting units
  std::unique_ptr<CommandTable> MainMenu1;

  // The unit switch and the selector's gestures.
  // A unit picked in the selector: saves the unit shown and loads the one picked (the unit switch).
  void ComboBox1Change();
  // Shows how a unit switch ended in the selector, the menus and the grid.
  virtual void ShowUnitSwitch(UnitSwitch outcome) = 0;
  // A right-click on the selector: switches to the next unit; what it does on the last unit is the form's.
  virtual void ComboBox1ContextPopup() = 0;
  // A character typed in the selector: switches to the country level.
  void ComboBox1KeyPress();

  // The window's activation: the first one runs CheckForUpdate.
  void FormActivate();
  // Fetches a new signed build from the update address of the settings file when the
  // one offered there differs in size, puts it in place of the program, starts it and
  // ends the program.
  virtual void CheckForUpdate() = 0;
  std::int32_t ActivationCount = 0;  // 1 once an activation has run the check

 protected:
  // boxes: where the window's messages go; null: the window's own Qt message boxes.
  explicit ReportWindow(MessageBoxes* boxes);

  // Ties the program's report book to the window, once ComboBox1 is built: the book
  // shows the selected unit in ComboBox1 (without its change event), the outcome of a
  // unit switch through ShowUnitSwitch and a failed write through ShowWriteFailure;
  // the selector's gestures run their handlers through the dispatcher, a unit picked
  // becoming the selected unit before ComboBox1Change. Once the window has been drawn
  // the first time, while its user looks at it, the book's consolidation
  // (PrepareConsolidation) and the program's own engines (PrepareEngines) are made
  // ready, so that their first runs wait for nothing a later run finds there.
  template <typename Book>
  void WireBook(Book& book) {
    AfterFirstPaint([this, &book] {
      PrepareConsolidation(book);
      PrepareEngines();
      PrepareTransfersLater();
    });
    book.SetSwitchView([this](UnitSwitch outcome) { ShowUnitSwitch(outcome); });
    book.SetSelectorView([this](int unit) { ComboBox1->SetSelectedIndexSilently(unit); });
    book.SetWriteFailureView([this](const WriteFailure& failure) { ShowWriteFailure(failure); });
    selectedUnit_ = [&book] { return book.state().SelectedUnit; };
    WireSelector([&book](int unit) { book.UnitChosenInSelector(unit); }, [&book](int unit) { book.SelectUnit(unit); },
                 [&book] { book.SwitchUnit(); });
  }

  // Ctrl+Tab and Ctrl+Shift+Tab take the keyboard focus out of grid (the table on
  // screen, its editor included) to ComboBox1, which is no Tab stop, and from
  // ComboBox1 back to where it was in grid. While the country level is shown in a
  // disabled grid, the focus that would go to the grid, or nowhere, goes to ComboBox1
  // instead: when the window shows and after every command and message box. Tab and
  // Shift+Tab in a disabled grid lead to ComboBox1 when no other control takes them.
  void LinkSelectorToGrid(ReportGridWidget& grid);

  // Makes ready, once the window is first idle, the buffers each of the program's own
  // engines would make at its first run; nothing here may end the program.
  virtual void PrepareEngines() {}
  // Runs handler through the dispatcher: an escaping exception is shown, not fatal.
  void Run(const Handler& handler);
  // What closing the window runs. False when the program goes on: the window stays.
  virtual bool FormClose() = 0;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // Tells of a unit's data file that could not be written: a message naming the
  // file and the reason. A command that fails the same write twice (a send saves,
  // then its check saves again) tells of it once.
  void ShowWriteFailure(const WriteFailure& failure);
  // Asks, after the save before leaving failed, whether to leave without saving:
  // true when the program is to end (also when no failure is known).
  bool LeaveWithoutSaving(const WriteFailure* failure);
  // From now on FormActivate runs on every activation, as a command of its own once
  // the activation has been handled.
  void WatchActivation();

  void MarkDefault(std::string_view menuItem) override;
  void SetTitle(std::string_view title) override;

  MessageBoxes* messageBoxes_ = nullptr;

 private:
  // Calls action once the event loop is free after the window's first paint.
  void AfterFirstPaint(std::function<void()> action);
  // In a later turn of the event loop: makes the busy cursor of the network transfers
  // ready (PrepareBusyCursor), so that the first one, the update check at the first
  // activation or a send, does not load it while the window waits.
  void PrepareTransfersLater();
  // Connects ComboBox1's gestures to their handlers, which reach the book through
  // unitChosen (its UnitChosenInSelector: the selector shows the unit already),
  // selectUnit (its SelectUnit, which shows the unit in the selector) and switchUnit
  // (its SwitchUnit).
  void WireSelector(std::function<void(int)> unitChosen, std::function<void(int)> selectUnit,
                    std::function<void()> switchUnit);

  std::unique_ptr<MessageBoxes> ownMessageBoxes_;
  std::function<void(int)> unitChosen_;
  std::function<void(int)> selectUnit_;
  std::function<void()> switchUnit_;
  // ComboBox1 while the country level is shown in a disabled grid and ComboBox1 takes
  // the focus; else to.
  QWidget* SelectorInPlaceOfDisabledGrid(QWidget* to) const;

  std::function<int()> selectedUnit_;  // the book's selected unit
  bool shownOnce_ = false;
  QPointer<ReportGridWidget> grid_;    // the table on screen, once linked to ComboBox1
  // The failure told last and the handler that told it.
  WriteFailure failureShown_;
  std::uint64_t failureShownIn_ = 0;
};

}  // namespace wb::gui
