#pragma once
// The main window of tervalo: the unit selector, the report grid, the labels and the
// main menu. Its handlers are a few lines each that call the report book and the views.
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "statistics/check/check_engine.h"
#include "statistics/model/grid_events.h"
#include "statistics/model/report_book.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/report_window.h"
#include "workbench/gui/error_window.h"
#include "workbench/gui/print_target.h"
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

class TForm1 : public wb::gui::ReportWindow {
  Q_OBJECT

 public:
  explicit TForm1(const FormServices& services);
  ~TForm1() override;

  // Controls, named as on the form.
  wb::gui::UnitSelector* ComboBox1 = nullptr;
  QLabel* Label3 = nullptr;  // the MAC address stamped in the loaded report
  QLabel* Label9 = nullptr;  // the report month
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;

  ReportBook& book() { return *book_; }
  TervaloState& state() { return book_->state; }

  // The unit switch and the selector's gestures.
  void ComboBox1Change();
  // Shows how a unit switch ended in the selector, the menus and the grid.
  void ShowUnitSwitch(wb::UnitSwitch outcome);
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
  wb::gui::ErrorWindow* RichEdit1 = nullptr;  // the error window, above the grid
  // The error window's lines and the error counters GrossErrorCount and
  // Form1EMErrorCount; the consolidation and the senders use them through this.
  wb::ErrorLog& errorLog() { return errorLog_; }
  // Shows the error window above the grid and gives it the focus.
  void ShowErrorWindow();
  void Birbiryoxlama1Click();           // F5: the check of the selected unit
  void Hamsnvvlkiaylamqayisel1Click();  // the check of units 1 to 106
  void Close();                         // the error window was left: hide and clear it
  void Close2();                        // a key in the error window: hide it
  // A double-click in the error window: print its text where [print] of tervalo.ini
  // says (workbench/gui/error_list_print.h); the window stays shown.
  void PrintSehvleri();
  // How the last check went (a sender refuses a file the check did not read).
  const check::CheckOutcome& LastCheck() const { return checkEngine_->LastOutcome(); }
  check::CheckEngine& checkEngine() { return *checkEngine_; }
  // Where PrintSehvleri prints; null: the target the settings file names at the time
  // of printing.
  wb::gui::PrintTarget* sehvleriPrintTarget = nullptr;

 private:
  // What the check asks of the window.
  class CheckWindowHost : public check::CheckHost {
   public:
    explicit CheckWindowHost(TForm1& form) : form_(form) {}
    void DisableUnitSelector() override;
    void ShowErrorWindow() override;

   private:
    TForm1& form_;
  };
  wb::ErrorLog errorLog_;
  CheckWindowHost checkHost_{*this};
  std::unique_ptr<check::CheckEngine> checkEngine_;

 public:
  // ---- end check ----

  // ---- grid events and selected cells (form1_grid_events.cpp) ----
  void WireGridEvents();
  QTextEdit* RichEdit2 = nullptr;    // the picked cells, a line each; hidden while none
  QPushButton* Button3 = nullptr;    // empties the picked cells
  // The grid's events, in grid coordinates. The mouse move keeps the cell and gives
  // the grid's hint; the double-click picks the kept cell (the grid's double-click
  // keeps the cell under the mouse first).
  std::string AdvStringGrid1MouseMove(int column, int row);
  void AdvStringGrid1DblClick();
  void Button3Click();
  // The colours of one grid cell; nullopt keeps the grid's own.
  std::optional<wb::gui::CellStyle> AdvStringGrid1GetCellColor(int row, int column) const;
  // The cells picked so far, for the special extracts and the comparisons.
  const wb::SelectedCellList& selectedCellList() const { return selectedCellList_; }
  HoverCell hoverCell() const { return hoverCell_; }

 private:
  HoverCell hoverCell_;
  wb::SelectedCellList selectedCellList_;

 public:
  // ---- end grid events ----

  // ---- machine stamp and printing (form1_print.cpp) ----
  void WirePrinting();
  // The print command of Forma 1-EM: stamps the working image with this machine's
  // addresses, saves the report (a failed write beeps, the pages print all the same),
  // fills the two pages and prints them to the target of the settings file; the
  // share channel runs it after a successful send.
  void N1EMformasnapet1Click();
  // The pages and the seams printing goes through (statistics/app/form1_print.h).
  struct Printing;
  Printing& printing() { return *printing_; }

 private:
  // The steps of the print command.
  void StampMachineIdentity();
  void FillPrintPages();
  void StampPrintTime(wb::TimeOfDay now);
  void PrintPages();
  bool StampOnScreen();
  void ShowStampIfOnScreen();
  std::shared_ptr<Printing> printing_;  // shared: destroyed where its type is unknown

 public:
  // ---- end printing ----

  // ---- consolidation (form1_consolidation.cpp) ----
  void WireConsolidation();
  void MarApcelmele1Click();                // the central apparatus from its departments
  void Respublikazrbtnformalarcml1Click();  // the country level, all forms
  void Orvesthrprokurorluuzr1Click();       // the capital-city office
  void Umumigemleme1Click();                // F9: table 1 of Forma 1-EM at country level

 private:
  // What a consolidation asks of the window; lives for one command.
  class ConsolidationWindowHost;

 public:
  // ---- end consolidation ----

  // ---- text extracts (form1_extracts.cpp) ----
  void WireExtracts();
  // The extracts menu: the table on screen, and figures of every unit's file.
  void N3Click();
  void Forma1EMden1Click();
  void Forma2Eden1Click();
  void Gondermegaydasi1Click();    // Forma 1-E: two documents
  void Istifadegaydalari1Click();  // Forma P: two documents
  void N2Click();                  // damage and compensation
  void Brannoc20161Click();        // complaints
  // Under errors and operations; each opens its document when written.
  void Xsusixar1Click();                           // Ctrl+F3: the picked cells
  void Xususichixarish6ayliglamugayisede1Click();  // Ctrl+F2: the picked cells against the half-year
  void Ancaqhazrkiaygstrartmsz1Click();            // F2: the monthly increments
  // Where written documents are opened; unset: the desktop's application (xdg-open).
  std::function<void(const std::filesystem::path&)> documentOpener;

 private:
  // What an extract asks of the window; lives for one command.
  class ExtractWindowHost;

 public:
  // ---- end extracts ----

  // ---- period views and comparisons (form1_period_views.cpp) ----
  void WirePeriodViews();
  void vvlkiaygstr1Click();              // F8: the previous period's report, locked, red
  void Hazrktaygstr1Click();             // F7: back to the current period
  void N6ayliqlamugayise1Click();        // the decreases against the half-year report
  void N6aylqlamqayisdxsusixar1Click();  // picked cells below their half-year figures
  // The period views and what they ask of the window (form1_period_views.cpp).
  struct PeriodViewing;

 private:
  std::shared_ptr<PeriodViewing> periodViewing_;  // shared: destroyed where its type is unknown

 public:
  // ---- end period views ----

  // ---- sending (form1_send.cpp) ----
  void WireSending();
  // The share channel (F10), the backup mail channel (F11) and the organisation
  // mail channel (F12).
  void OneDrive1Click();
  void Etiyatvasitilavtomatikgndrm1Click();
  void Mrkziaparatdanhesabatgndrmancaqaparatn1Click();
  // The share, the mail transport and the settings the sends go through
  // (statistics/app/form1_send.h).
  struct Sending;
  Sending& sending() { return *sending_; }

 private:
  std::shared_ptr<Sending> sending_;  // shared: destroyed where its type is unknown

 public:
  // ---- end sending ----

  // ---- self-update (form1_update.cpp) ----
  void WireUpdate();
  void CheckForUpdate() override;
  // The download's progress on ProgressBar1: the expected byte count, the bytes so far.
  void IdHTTP1WorkBegin(std::int64_t expected);
  void IdHTTP1Work(std::int64_t soFar);
  // The progress panel Panel2 (with Label11, ProgressBar1, Memo1 and Edit1) and the
  // seams the update goes through (statistics/app/form1_update.h).
  struct Updating;
  Updating& updating() { return *updating_; }

 private:
  std::shared_ptr<Updating> updating_;  // shared: destroyed where its type is unknown

 public:
  // ---- end self-update ----

 private:
  void BuildControls();
  void BuildMenu();
  void StartUp();
  bool FormClose() override;
  void ApplyMonthLabel();
  void ShowMacText();

  FormServices services_;
  std::unique_ptr<ReportBook> book_;
};

}  // namespace tervalo
