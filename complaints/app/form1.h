#pragma once
// The main window of brannoc: the unit selector, the report grid with the two
// complaint forms, the title and the main menu. Its handlers are a few lines each
// that call the report book and the form views.
#include <QLabel>
#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "complaints/model/form_view.h"
#include "complaints/model/report_book.h"
#include "workbench/core/platform.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/report_grid_widget.h"
#include "workbench/gui/unit_selector.h"

namespace brannoc {

// The outside world the window works with.
struct FormServices {
  std::filesystem::path workFolder;
  wb::Clock* clock = nullptr;
  wb::Beeper* beeper = nullptr;
  wb::MessageBoxes* messageBoxes = nullptr;  // null: the window's own Qt message boxes
  wb::ProcessEnder* processEnder = nullptr;
};

class TForm1 : public QMainWindow, private ViewSurroundings {
  Q_OBJECT

 public:
  explicit TForm1(const FormServices& services);
  ~TForm1() override;

  // Controls, named as on the form.
  wb::gui::UnitSelector* ComboBox1 = nullptr;
  QLabel* Label1 = nullptr;  // the title of the form shown
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;
  std::unique_ptr<wb::gui::CommandTable> MainMenu1;

  ReportBook& book() { return *book_; }
  BrannocState& state() { return book_->state; }

  // The unit switch and the selector's gestures.
  void ComboBox1Change();
  void ComboBox1ContextPopup();
  void ComboBox1KeyPress();
  // The selector's item colours by index; invalid = the default colour.
  static QColor ComboBox1ItemColour(int index);

  // The two form views.
  void Brannoc11Click();
  void Cdvl11Click();

  // The grid's events, in grid coordinates. SelectCell: whether the cell may be
  // edited once selected (form 2's cells without figures may not). GetCellColor: how
  // a cell is drawn (the corner green and bold, a cell holding "X" all yellow).
  bool AdvStringGrid1SelectCell(int column, int row) const;
  std::optional<wb::gui::CellStyle> AdvStringGrid1GetCellColor(int column, int row) const;

  void Yekunformanyaddasaxla1Click();  // the unconditional save
  void Sahvlerigoster1Click();         // leaves without saving

  // ---- check and error window (form1_check.cpp) ----
  void WireCheck();
  // ---- end check ----

  // ---- consolidation (form1_consolidation.cpp) ----
  void WireConsolidation();
  // ---- end consolidation ----

  // ---- sending and restricted mode (form1_send.cpp) ----
  void WireSending();
  // ---- end sending ----

  // ---- printing (form1_print.cpp) ----
  void WirePrinting();
  // ---- end printing ----

  // ---- selected cells and text extracts (form1_extracts.cpp) ----
  void WireExtracts();
  // ---- end extracts ----

  // ---- self-update (form1_update.cpp) ----
  void WireUpdate();
  // The window's activation: the first one runs CheckForUpdate.
  void FormActivate();
  // Fetches a new signed build from the update address of the settings file when the
  // one offered there differs in size, puts it in place of the program, starts it and
  // ends the program.
  void CheckForUpdate();
  // The download's progress on ProgressBar3: the expected byte count, the bytes so far.
  void IdHTTP1WorkBegin(std::int64_t expected);
  void IdHTTP1Work(std::int64_t soFar);
  // ProgressBar3 and the seams the update goes through (complaints/app/form1_update.h).
  struct Updating;
  Updating& updating() { return *updating_; }
  std::int32_t ActivationCount = 0;  // 1 once an activation has run the check

 private:
  std::shared_ptr<Updating> updating_;  // shared: destroyed where its type is unknown

 public:
  // ---- end self-update ----

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void StartUp();
  void FormClose();
  // Runs handler through the dispatcher: an escaping exception is shown, not fatal.
  void Run(const wb::gui::Handler& handler);

  void MarkDefault(std::string_view menuItem) override;
  void SetTitle(std::string_view title) override;

  FormServices services_;
  std::unique_ptr<wb::MessageBoxes> ownMessageBoxes_;
  wb::MessageBoxes* messageBoxes_ = nullptr;
  std::unique_ptr<ReportBook> book_;
};

}  // namespace brannoc
