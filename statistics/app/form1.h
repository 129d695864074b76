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
#include "statistics/model/profile.h"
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
  // Out of line, where the types of the window's parts are known.
  ~TForm1() override;

  // Controls, named as on the form (ComboBox1 is the shell's).
  QLabel* Label3 = nullptr;  // the MAC address stamped in the loaded report
  QLabel* Label9 = nullptr;  // the report month
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;

  ReportBook& book() { return *book_; }
  const TervaloState& state() const { return book_->state(); }

  // The unit switch and the selector's gestures; ComboBox1Change (a unit picked) and
  // ComboBox1KeyPress (a character typed: the country level) are the shell's.
  // Shows how a unit switch ended in the selector, the menus and the grid.
  void ShowUnitSwitch(wb::UnitSwitch outcome) override;
  // A right-click on the selector: switches to the next unit; on the last unit it does nothing.
  void ComboBox1ContextPopup() override;
  // The selector's item colours by index; invalid = the default colour.
  static QColor ComboBox1ItemColour(int index);

  // Table views that other commands run directly.
  // "1-ci  cədvəl. İstintaq işinə dair əsas göstəricilər barədə": shows table 1 (Forma 1-EM).
  void N1EM1Click();
  // "Forma  2-E": shows Forma 2-E; the start-up in January and July calls this.
  void N2E1Click();
  // A table's menu item: shows that table's view (table 42 refused before 2023).
  void ShowTableView(int table);

  // Shift+Ins "WIDE screen format": widens and heightens the grid, then shows table 1.
  void WIDEscreenformat1Click();
  // Ins "WIDE screen --": narrows and lowers the grid, then shows table 1.
  void WIDEscreen1Click();
  // "Yekun formanı yadda saxla": back to the current period, then saves the selected unit unconditionally.
  void Yekunformanyaddasaxla1Click();
  // Ctrl+F6 "Xüsusi şərtlər": restricted mode off; shows both mail channels, enables the archive item.
  void Shvixanalarhazrkiformadagstr1Click();
  // "Cıxış": saves as on closing the window (asking whether to leave when it fails) and ends the program.
  void Exit1Click();
  // "Yadda saxlamayaraq çıxş": ends the program without saving.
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
  // F5 "Hesabatdakı  səhvləri göstər": checks the selected unit.
  void Birbiryoxlama1Click();
  // "Bütün hesabatlardakı səhvləri göstər": checks units 1 to 106.
  void Hamsnvvlkiaylamqayisel1Click();
  // The error window left (a click outside it): hides and clears it, unlocks the rest.
  void Close();
  // A key in the error window: hides it, and the focus leaving it runs Close.
  void Close2();
  // A double-click in the error window: print its text where [print] of tervalo.ini
  // says (workbench/gui/error_list_print.h); the window stays shown.
  void PrintSehvleri();
  // How the last check went (a sender refuses a file the check did not read).
  const wb::CheckOutcome& LastCheck() const { return checkEngine_->LastOutcome(); }
  check::CheckEngine& checkEngine() { return *checkEngine_; }
  // Where PrintSehvleri prints; null: the target the settings file names at the time
  // of printing.
  wb::gui::PrintTarget* sehvleriPrintTarget = nullptr;

  // ---- end check ----

  // ---- grid events and selected cells (form1_grid_events.cpp) ----
  void WireGridEvents();
  QTextEdit* RichEdit2 = nullptr;    // the picked cells, a line each; hidden while none
  QPushButton* Button3 = nullptr;    // empties the picked cells
  // The grid's events, in grid coordinates (the grid's double-click keeps the cell
  // under the mouse first).
  // The mouse over the grid: keeps the cell and returns the grid's hint for it.
  std::string AdvStringGrid1MouseMove(int column, int row);
  // A double-click on the grid: picks the kept cell into the picked cells.
  void AdvStringGrid1DblClick();
  // Button3 clicked: empties the picked cells and hides them.
  void Button3Click();
  // The colours of one grid cell; nullopt keeps the grid's own.
  std::optional<wb::gui::CellStyle> AdvStringGrid1GetCellColor(int row, int column) const;
  // The cells picked so far, for the special extracts and the comparisons.
  const wb::SelectedCellList& selectedCellList() const { return selectedCellList_; }
  HoverCell hoverCell() const { return hoverCell_; }

  // ---- end grid events ----

  // ---- machine stamp and printing (form1_print.cpp) ----
  void WirePrinting();
  // "1EM formasını çap et": prints the two pages of Forma 1-EM (details below).
  // It stamps the working image with this machine's addresses, saves the report (a
  // failed write beeps, the pages print all the same), fills the two pages and prints
  // them to the target of the settings file; the share channel runs it after a
  // successful send.
  void N1EMformasnapet1Click();
  // The pages and the seams printing goes through (statistics/app/form1_print.h).
  struct Printing;
  Printing& printing() { return *printing_; }

  // ---- end printing ----

  // ---- consolidation (form1_consolidation.cpp) ----
  void WireConsolidation();
  // "Mər. Ap.  üzrə formaları hazırla": consolidates the central apparatus from its departments.
  void MarApcelmele1Click();
  // "Respublika üzrə bütün formaları hazırla": consolidates all forms at country level.
  void Respublikazrbtnformalarcml1Click();
  // "Orvest şəhər prokurorluğu üzrə": consolidates the capital-city office.
  void Orvesthrprokurorluuzr1Click();
  // F9 "Respublika uzre 1-EM cədvəli hazırla": consolidates table 1 of Forma 1-EM at country level.
  void Umumigemleme1Click();

  // ---- end consolidation ----

  // ---- text extracts (form1_extracts.cpp) ----
  void WireExtracts();
  // The extracts menu: the table on screen, and figures of every unit's file.
  // "Hazırki cədvəli MS WORD-a eksport elə": exports the table on screen.
  void N3Click();
  // "Forma 1EM-dən- Əlavə istintaq ....": the Forma 1-EM extract of every unit's file.
  void Forma1EMden1Click();
  // "Forma 2E-dən": the Forma 2-E extract of every unit's file.
  void Forma2Eden1Click();
  // "Forma 1E-dən": the Forma 1-E extract, two documents.
  void Gondermegaydasi1Click();
  // "Forma P-dən": the Forma P extract, two documents.
  void Istifadegaydalari1Click();
  // "Ziyan və ödəmə faylını hazırla": the damage and compensation extract.
  void N2Click();
  // "Brannoc 2022": the complaints extract.
  void Brannoc20161Click();
  // Under errors and operations; each opens its document when written.
  // Ctrl+F3 "Xüsusi çıxarış": the extract of the picked cells.
  void Xsusixar1Click();
  // Ctrl+F2 "Xususi chixarish 6 ayligla mugayisede": the picked cells against the half-year.
  void Xususichixarish6ayliglamugayisede1Click();
  // F2 "Ancaq hazırki ayı göstər (artımsız)": the extract of the monthly increments.
  void Ancaqhazrkiaygstrartmsz1Click();
  // Where written documents are opened; unset: the desktop's application (xdg-open).
  std::function<void(const std::filesystem::path&)> documentOpener;

  // ---- end extracts ----

  // ---- period views and comparisons (form1_period_views.cpp) ----
  void WirePeriodViews();
  // F8 "Əvvəlki ayı göstər": shows the previous period's report, locked, in red.
  void vvlkiaygstr1Click();
  // F7 "Hazırkı ayı göstər": back to the current period.
  void Hazrktaygstr1Click();
  // "6 ayliqla mugayise": the decreases against the half-year report.
  void N6ayliqlamugayise1Click();
  // "İlliklə 6 aylığın müqayisəsi": lists picked cells below their half-year figures.
  void N6aylqlamqayisdxsusixar1Click();
  // The period views and what they ask of the window (statistics/app/form1_period_views.h).
  struct PeriodViewing;

  // ---- end period views ----

  // ---- sending (form1_send.cpp) ----
  void WireSending();
  // F10 "Şəbəkə üzərindən hesabatın dərhal göndərilməsi": sends the report over the share.
  void OneDrive1Click();
  // F11 "Ehtiyat vasitə ilə rayon (şəhər) prokurorluqlarından göndərmə": sends by the backup mail channel.
  void Etiyatvasitilavtomatikgndrm1Click();
  // F12 "Hesabatın, prokurorluq orqanlarının vahid şəbəkəsindən göndərilməsi": sends by the organisation mail channel.
  void Mrkziaparatdanhesabatgndrmancaqaparatn1Click();
  // The share, the mail transport and the settings the sends go through
  // (statistics/app/form1_send.h).
  struct Sending;
  Sending& sending() { return *sending_; }

  // ---- end sending ----

  // ---- self-update (form1_update.cpp) ----
  void WireUpdate();
  void CheckForUpdate() override;
  // The download begins: sets ProgressBar1 to the expected byte count.
  void IdHTTP1WorkBegin(std::int64_t expected);
  // The download goes on: shows the bytes so far on ProgressBar1.
  void IdHTTP1Work(std::int64_t soFar);
  // The progress panel Panel2 (with Label11, ProgressBar1, Memo1 and Edit1) and the
  // seams the update goes through (statistics/app/form1_update.h).
  struct Updating;
  Updating& updating() { return *updating_; }

  // ---- end self-update ----

 private:
  // What the check asks of the window.
  class CheckWindowHost : public wb::CheckHost {
   public:
    explicit CheckWindowHost(TForm1& form) : form_(form) {}
    // Disables the unit selector.
    void LockWindow() override;
    void ShowErrorWindow() override;

   private:
    TForm1& form_;
  };
  // The check's images, made ready once the window is first idle.
  void PrepareEngines() override;
  wb::ErrorLog errorLog_;
  CheckWindowHost checkHost_{*this};
  std::unique_ptr<check::CheckEngine> checkEngine_;

  HoverCell hoverCell_;
  wb::SelectedCellList selectedCellList_;

  // The steps of the print command.
  void StampMachineIdentity();
  void FillPrintPages();
  void StampPrintTime(wb::TimeOfDay now);
  void PrintPages();
  bool StampOnScreen();
  void ShowStampIfOnScreen();
  std::unique_ptr<Printing> printing_;

  // What a consolidation asks of the window; lives for one command.
  class ConsolidationWindowHost;

  // What an extract asks of the window; lives for one command.
  class ExtractWindowHost;

  std::unique_ptr<PeriodViewing> periodViewing_;

  std::unique_ptr<Sending> sending_;

  std::unique_ptr<Updating> updating_;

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
