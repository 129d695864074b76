#pragma once
// The shell both programs' main windows share: the message boxes they show (the
// window's own Qt ones unless it is given others), the dispatcher their handlers run
// through, the close that runs the form's close handler, and the surroundings of a
// table or form view: the menu item marked default and the title label; and the
// activation that runs the self-update's check once.
#include <QLabel>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string_view>

#include "workbench/core/platform.h"
#include "workbench/core/report_view.h"
#include "workbench/core/write_failure.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/dispatcher.h"

class QCloseEvent;

namespace wb::gui {

class ReportWindow : public QMainWindow, protected ViewSurroundings {
 public:
  ~ReportWindow() override;

  // Controls, named as on the forms.
  QLabel* Label1 = nullptr;  // the title of the view shown
  std::unique_ptr<CommandTable> MainMenu1;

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

  // Runs handler through the dispatcher: an escaping exception is shown, not fatal.
  void Run(const Handler& handler);
  // What closing the window runs. False when the program goes on: the window stays.
  virtual bool FormClose() = 0;
  void closeEvent(QCloseEvent* event) override;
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
  std::unique_ptr<MessageBoxes> ownMessageBoxes_;
  // The failure told last and the handler that told it.
  WriteFailure failureShown_;
  std::uint64_t failureShownIn_ = 0;
};

}  // namespace wb::gui
