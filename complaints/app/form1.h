#pragma once
// The main window of brannoc: the unit selector, the report grid with the two
// complaint forms, the title and the main menu. Its handlers are a few lines each
// that call the report book and the form views.
#include <QLabel>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "complaints/model/profile.h"
#include "workbench/core/platform.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/report_window.h"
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

class TForm1 : public wb::gui::ReportWindow {
  Q_OBJECT

 public:
  explicit TForm1(const FormServices& services);
  // Out of line, where the types of the window's parts are known.
  ~TForm1() override;

  // Controls, named as on the form (ComboBox1 is the shell's).
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;

  ReportBook& book() { return *book_; }
  const BrannocState& state() const { return book_->state(); }

  // The unit switch and the selector's gestures; ComboBox1Change (a unit picked) and
  // ComboBox1KeyPress (a character typed: the country level) are the shell's.
  // Shows how a unit switch ended in the selector, the menus and the grid.
  void ShowUnitSwitch(wb::UnitSwitch outcome) override;
  // A right-click on the selector: switches to the next unit; on the last unit it saves the figures shown.
  void ComboBox1ContextPopup() override;
  // The selector's item colours by index; invalid = the default colour.
  static QColor ComboBox1ItemColour(int index);

  // The two form views.
  // "Brannoc- 1": shows form 1.
  void Brannoc11Click();
  // "Brannoc -2": shows form 2.
  void Cdvl11Click();

  // The grid's events, in grid coordinates. SelectCell: whether the cell may be
  // edited once selected (form 2's cells without figures may not). GetCellColor: how
  // a cell is drawn (the corner green and bold, a cell holding "X" all yellow).
  bool AdvStringGrid1SelectCell(int column, int row) const;
  std::optional<wb::gui::CellStyle> AdvStringGrid1GetCellColor(int column, int row) const;

  // "Yekun formanı yadda saxla": saves the selected unit unconditionally.
  void Yekunformanyaddasaxla1Click();
  // "Yadda saxlamayaraq çıxş": ends the program without saving.
  void Sahvlerigoster1Click();

  // ---- check and error window (form1_check.cpp) ----
  void WireCheck();
  // F5 "Hesabatdakı  səhvləri göstər": checks the selected unit.
  void Birbiryoxlama1Click();
  // F3 "Bütün hesabatlardakı səhvləri göstər": checks units 1 to 105.
  void Hamsnvvlkiaylamqayisel1Click();
  // The error window left: hides and clears it, unlocks the window.
  void Close();
  // A key in the error window: hides it, and the focus leaving it runs Close.
  void Close2();
  // A double-click in the error window: print its text where [print] of brannoc.ini
  // says (workbench/gui/error_list_print.h); the window stays shown.
  void PrintSehvleri();
  // Shows the error window over the grid and gives it the focus.
  void ShowErrorWindow();
  // The failed rules of the last check; the senders read it right after the check.
  std::int32_t GrossErrorCount() const;
  // The error window RichEdit1 with its lines, the check engine and where
  // PrintSehvleri prints (complaints/app/form1_check.h).
  struct Checking;
  Checking& checking() { return *checking_; }
  const Checking& checking() const { return *checking_; }

  // ---- end check ----

  // ---- consolidation (form1_consolidation.cpp) ----
  void WireConsolidation();
  // "Mərkəzi aparat üzrə cəmlə": consolidates the central apparatus from its departments.
  void Mrkziaparatzrcml1Click();
  // "Respublika üzrə yekun formaları hazırla": consolidates blocks 1..3 at country level.
  void Respublikazrbtnformalarcml1Click();
  // F9 "Respublika uzre bu cədvəli hazırla": consolidates form 1 at country level.
  void Umumigemleme1Click();

  // ---- end consolidation ----

  // ---- sending and restricted mode (form1_send.cpp) ----
  void WireSending();
  // F10 "Prokuroluğun daxili şəbəkəsi üzərindən göndərmə": sends the report over the share.
  void Prokuroluundaxilibksizrindngndrm1Click();
  // F12 "Hesabatın, prokurorluq orqanlarının vahid şəbəkəsindən göndərilməsi": sends by the organisation mail channel.
  void Mrkziaparatdanhesabatgndrmancaqaparatn1Click();
  // F11 "Ehtiyat vasitə ilə rayon (şəhər) prokurorluqlarından göndərmə": sends by the backup mail channel.
  void Etiyatvasitilavtomatikgndrm1Click();
  // F6 "Məhdudiyyətləri yığışdır": restricted mode off; shows both mail channels.
  void Xsusildirm1Click();
  // The seams the sending commands go through (complaints/app/form1_send.h).
  struct Sending;
  Sending& sending() { return *sending_; }

  // ---- end sending ----

  // ---- printing (form1_print.cpp) ----
  void WirePrinting();
  // The two print commands: the figures on screen go into the working image (nothing
  // is saved) and the form's layout prints to the target of the settings file.
  // "Forma 1-i  çap et": prints form 1 on its blank form (QuickRep2).
  void Exit1Click();
  // "Forma 2-ni  çap et": prints form 2 on its blank form (QuickRep1).
  void Print1Click();
  // The two print layouts and the print target (complaints/app/form1_print.h).
  struct Printing;
  Printing& printing() { return *printing_; }

  // ---- end printing ----

  // ---- selected cells and text extracts (form1_extracts.cpp) ----
  void WireExtracts();
  // The grid's events, in grid coordinates (the grid's double-click keeps the cell
  // under the mouse first).
  // The mouse over the grid: keeps the cell under it.
  void AdvStringGrid1MouseMove(int column, int row);
  // A double-click on the grid: picks the kept cell into the selected-cell list.
  void AdvStringGrid1DblClick();
  // Button3 clicked: empties the selected-cell list and hides it.
  void Button3Click();
  // "Hazırki cədvəli MS WORD-a eksport elə": the form on screen into "eksport.doc".
  void N3Click();
  // "Xüsusi çıxarış": the picked cells of every unit into "Xususi chxarish.doc"; ends the program.
  void Xsusixar1Click();
  // "\"Brannoc\" formalarının kompüterə yüklənməsi": opens the two blank-form documents.
  void Brannocforialarnnkompteryklnmsi1Click();
  // RichEdit2 and Button3, the selected-cell list and the document opener
  // (complaints/app/form1_extracts.h).
  struct Extracting;
  Extracting& extracting() { return *extracting_; }

  // ---- end extracts ----

  // ---- self-update (form1_update.cpp) ----
  void WireUpdate();
  void CheckForUpdate() override;
  // The download begins: sets ProgressBar3 to the expected byte count.
  void IdHTTP1WorkBegin(std::int64_t expected);
  // The download goes on: shows the bytes so far on ProgressBar3.
  void IdHTTP1Work(std::int64_t soFar);
  // ProgressBar3 and the seams the update goes through (complaints/app/form1_update.h).
  struct Updating;
  Updating& updating() { return *updating_; }

  // ---- end self-update ----

 private:
  std::unique_ptr<Checking> checking_;

  // What a consolidation asks of the window; lives for one command.
  class ConsolidationWindowHost;

  std::unique_ptr<Sending> sending_;

  std::unique_ptr<Printing> printing_;

  std::unique_ptr<Extracting> extracting_;

  std::unique_ptr<Updating> updating_;

  void BuildControls();
  void BuildMenu();
  void StartUp();
  bool FormClose() override;

  FormServices services_;
  std::unique_ptr<ReportBook> book_;
};

}  // namespace brannoc
