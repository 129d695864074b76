#pragma once
// The main window of tervalo: the unit selector, the report grid, the labels and the
// main menu. Its handlers are a few lines each that call the report book and the views.
#include <QLabel>
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "statistics/model/report_book.h"
#include "statistics/model/table_view.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/platform.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/report_grid_widget.h"
#include "workbench/gui/unit_selector.h"

namespace tervalo {

// The outside world the window works with.
struct FormServices {
  std::filesystem::path workFolder;
  wb::NumberFormat numberFormat;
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
  QLabel* Label1 = nullptr;  // the title of the table shown
  QLabel* Label3 = nullptr;  // the MAC address stamped in the loaded report
  QLabel* Label9 = nullptr;  // the report month
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;
  std::unique_ptr<wb::gui::CommandTable> MainMenu1;

  ReportBook& book() { return *book_; }
  TervaloState& state() { return book_->state; }

  // The unit switch and the selector's gestures.
  void ComboBox1Change();
  void ComboBox1ContextPopup();
  void ComboBox1KeyPress();
  // The selector's item colours by index; invalid = the default colour.
  static QColor ComboBox1ItemColour(int index);

  // Table views that other commands run directly.
  void N1EM1Click();
  void N2E1Click();
  void ShowTableView(int table);

  void WIDEscreenformat1Click();
  void WIDEscreen1Click();
  void Yekunformanyaddasaxla1Click();
  void Shvixanalarhazrkiformadagstr1Click();
  void Exit1Click();
  void Sahvlerigoster1Click();

  // The MAC address stamped in the working image: six hexadecimal numbers joined by "-".
  std::string MacText() const;

  // ---- check and error window (form1_check.cpp) ----
  void WireCheck();
  // ---- end check ----

  // ---- grid events and selected cells (form1_grid_events.cpp) ----
  void WireGridEvents();
  // ---- end grid events ----

  // ---- machine stamp and printing (form1_print.cpp) ----
  void WirePrinting();
  // ---- end printing ----

  // ---- sending (form1_send.cpp) ----
  void WireSending();
  // ---- end sending ----

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void StartUp();
  void FormClose();
  void ApplyMonthLabel();
  void ShowMacText();
  // Runs handler through the dispatcher: an escaping exception is shown, not fatal.
  void Run(const wb::gui::Handler& handler);

  void MarkDefault(std::string_view menuItem) override;
  void SetTitle(std::string_view title) override;

  FormServices services_;
  std::unique_ptr<wb::MessageBoxes> ownMessageBoxes_;
  wb::MessageBoxes* messageBoxes_ = nullptr;
  std::unique_ptr<ReportBook> book_;
};

}  // namespace tervalo
