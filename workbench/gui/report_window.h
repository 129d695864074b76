#pragma once
// The shell both programs' main windows share: the message boxes they show (the
// window's own Qt ones unless it is given others), the dispatcher their handlers run
// through, the close that runs the form's close handler, and the surroundings of a
// table or form view: the menu item marked default and the title label.
#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <string_view>

#include "workbench/core/platform.h"
#include "workbench/core/report_view.h"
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

 protected:
  // boxes: where the window's messages go; null: the window's own Qt message boxes.
  explicit ReportWindow(MessageBoxes* boxes);

  // Runs handler through the dispatcher: an escaping exception is shown, not fatal.
  void Run(const Handler& handler);
  // What closing the window runs.
  virtual void FormClose() = 0;
  void closeEvent(QCloseEvent* event) override;

  void MarkDefault(std::string_view menuItem) override;
  void SetTitle(std::string_view title) override;

  MessageBoxes* messageBoxes_ = nullptr;

 private:
  std::unique_ptr<MessageBoxes> ownMessageBoxes_;
};

}  // namespace wb::gui
