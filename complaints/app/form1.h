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

#include "complaints/model/report_book.h"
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
  ~TForm1() override;

  // Controls, named as on the form.
  wb::gui::UnitSelector* ComboBox1 = nullptr;
  wb::gui::ReportGridWidget* AdvStringGrid1 = nullptr;

  ReportBook& book() { return *book_; }
  BrannocState& state() { return book_->state; }

  // The unit switch and the selector's gestures.
  void ComboBox1Change();
  // Shows how a unit switch ended in the selector, the menus and the grid.
  void ShowUnitSwitch(wb::UnitSwitch outcome);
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
  void Birbiryoxlama1Click();           // F5: the check of the selected unit
  void Hamsnvvlkiaylamqayisel1Click();  // F3: the check of units 1 to 105
  void Close();                         // the error window was left: hide and clear it, unlock the window
  void Close2();                        // a key in the error window: hide it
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

 private:
  std::shared_ptr<Checking> checking_;  // shared: destroyed where its type is unknown

 public:
  // ---- end check ----

  // ---- consolidation (form1_consolidation.cpp) ----
  void WireConsolidation();
  void Mrkziaparatzrcml1Click();            // the central apparatus from its departments
  void Respublikazrbtnformalarcml1Click();  // the country level, blocks 1..3
  void Umumigemleme1Click();                // F9: form 1 of the country level

 private:
  // What a consolidation asks of the window; lives for one command.
  class ConsolidationWindowHost;

 public:
  // ---- end consolidation ----

  // ---- sending and restricted mode (form1_send.cpp) ----
  void WireSending();
  void Prokuroluundaxilibksizrindngndrm1Click();        // F10: the share channel
  void Mrkziaparatdanhesabatgndrmancaqaparatn1Click();  // F12: the organisation mail channel
  void Etiyatvasitilavtomatikgndrm1Click();             // F11: the backup mail channel
  void Xsusildirm1Click();                              // F6: restricted mode off
  // The seams the sending commands go through (complaints/app/form1_send.h).
  struct Sending;
  Sending& sending() { return *sending_; }

 private:
  std::shared_ptr<Sending> sending_;  // shared: destroyed where its type is unknown

 public:
  // ---- end sending ----

  // ---- printing (form1_print.cpp) ----
  void WirePrinting();
  // The two print commands: the figures on screen go into the working image (nothing
  // is saved) and the form's layout prints to the target of the settings file.
  void Exit1Click();   // form 1 on its blank form (QuickRep2)
  void Print1Click();  // form 2 on its blank form (QuickRep1)
  // The two print layouts and the print target (complaints/app/form1_print.h).
  struct Printing;
  Printing& printing() { return *printing_; }

 private:
  std::shared_ptr<Printing> printing_;  // shared: destroyed where its type is unknown

 public:
  // ---- end printing ----

  // ---- selected cells and text extracts (form1_extracts.cpp) ----
  void WireExtracts();
  // The grid's events, in grid coordinates: the mouse move keeps the cell under the
  // mouse; the double-click picks the kept cell into the selected-cell list (the
  // grid's double-click keeps the cell under the mouse first).
  void AdvStringGrid1MouseMove(int column, int row);
  void AdvStringGrid1DblClick();
  void Button3Click();  // empties the selected-cell list and hides it
  void N3Click();         // the form on screen into "eksport.doc"
  void Xsusixar1Click();  // the picked cells of every unit into "Xususi chxarish.doc"; ends the program
  void Brannocforialarnnkompteryklnmsi1Click();  // opens the two blank-form documents
  // RichEdit2 and Button3, the selected-cell list and the document opener
  // (complaints/app/form1_extracts.h).
  struct Extracting;
  Extracting& extracting() { return *extracting_; }

 private:
  std::shared_ptr<Extracting> extracting_;  // shared: destroyed where its type is unknown

 public:
  // ---- end extracts ----

  // ---- self-update (form1_update.cpp) ----
  void WireUpdate();
  void CheckForUpdate() override;
  // The download's progress on ProgressBar3: the expected byte count, the bytes so far.
  void IdHTTP1WorkBegin(std::int64_t expected);
  void IdHTTP1Work(std::int64_t soFar);
  // ProgressBar3 and the seams the update goes through (complaints/app/form1_update.h).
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

  FormServices services_;
  std::unique_ptr<ReportBook> book_;
};

}  // namespace brannoc
