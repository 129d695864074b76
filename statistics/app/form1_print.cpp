/*
 * Prints the Forma 1-EM report on two pages: page 1 is held in the window's Printing state and
 * page 2 on the TForm2 print form. The print command stamps the machine identity into the working
 * image, locks the grid, writes the grid back to the book and saves the unit's report. It then
 * fills both pages from the working image, stamps the print date and time, and prints the pages on
 * blank forms. Whenever the stamp table is on screen, the grid is reloaded after each stamp so the
 * next save keeps the new values. A failed print is reported in a message box with the reason.
 */
#include "statistics/app/form1_print.h"

#include "statistics/app/forma_1em_pages.h"
#include "statistics/model/machine_stamp.h"
#include "statistics/model/period.h"
#include "workbench/core/settings.h"

namespace tervalo {

void TForm1::WirePrinting() {
  // machine and target start null, so Machine() falls back to ownMachine and printing uses the
  // target from the settings file.
  printing_ = std::make_unique<Printing>(Printing{MakeForma1EMPage1(), TForm2(), nullptr, nullptr, wb::LinuxMachineIdentity()});
  MainMenu1->SetHandler("N1EMformasnapet1", [this] { N1EMformasnapet1Click(); });
}

void TForm1::N1EMformasnapet1Click() {
  // The time is read before the save and the printing, so the stamp records the moment the command
  // began.
  const wb::TimeOfDay now = services_.clock->Now();
  StampMachineIdentity();
  // The grid stays locked until the next unit switch or until the error window is left.
  AdvStringGrid1->SetEnabled(false);
  book_->GridToBlock();
  book_->SavePreviousUnitReport(wb::FailureTold::Tell);  // the pages show what is on screen, saved or not
  FillPrintPages();
  // The date and time reach the data file with the next save.
  StampPrintTime(now);
  PrintPages();
}

// The stamp is visible only when both the shown table and the current table are the stamp table.
bool TForm1::StampOnScreen() { return state().ShownTable == kStampTable && state().CurrentTable == kStampTable; }

void TForm1::ShowStampIfOnScreen() {
  if (!StampOnScreen()) return;
  // BlockToGrid reloads the grid, so the current cell is saved and put back to keep the user's
  // position.
  const auto [column, row] = AdvStringGrid1->CurrentCell();
  book_->BlockToGrid();
  AdvStringGrid1->SetCurrentCell(column, row);
}

void TForm1::StampMachineIdentity() {
  wb::gui::PrintPage& page1 = printing().QuickRep1;
  wb::gui::PrintPage& page2 = printing().Form2.QuickRep1;
  wb::MachineIdentity& machine = printing().Machine();
  TervaloImage& image = book_->images().WorkingImage;
  MachineStamp stamp(image);
  // With the stamp's own table on screen the grid is written back first and shown
  // again after each write, so the save keeps the new stamp, not the old one.
  if (StampOnScreen()) book_->GridToBlock();

  // Without a host address, the address labels keep their previous captions and no address is
  // written to the stamp.
  if (const auto address = machine.HostAddress()) {
    const std::string text = FormatIpv4Address(*address);
    page1.Label("QRLabel9").caption = text;
    page2.Label("QRLabel4").caption = text;
    stamp.WriteAddress(*address);
  }
  // A missing user or computer name blanks its labels rather than leaving earlier text.
  const std::string user = machine.UserName().value_or("");
  page1.Label("QRLabel7").caption = user;
  page2.Label("QRLabel2").caption = user;
  const std::string computer = machine.ComputerName().value_or("");
  page1.Label("QRLabel8").caption = computer;
  page2.Label("QRLabel3").caption = computer;
  // ReadMacAddress is called separately for each page.
  page1.Label("QRLabel10").caption = ReadMacAddress(image, machine, *messageBoxes_);
  page2.Label("QRLabel5").caption = ReadMacAddress(image, machine, *messageBoxes_);
  ShowStampIfOnScreen();
}

void TForm1::FillPrintPages() {
  wb::gui::PrintPage& page1 = printing().QuickRep1;
  wb::gui::PrintPage& page2 = printing().Form2.QuickRep1;
  const TervaloImage& image = book_->images().WorkingImage;
  FillPrintGrid(page2.Grid("QRPGrid1"), image, kPage2Table, services_.numberFormat);
  FillPrintGrid(page1.Grid("QRPGrid1"), image, kPage1Table, services_.numberFormat);

  const int selected = ComboBox1->SelectedIndex();
  // With no unit selected (index -1), both pages get an empty unit name.
  const std::string unitName = selected >= 0 ? ComboBox1->StoredText(selected) : std::string();
  page1.Label("QRLabel1").caption = unitName;
  page2.Label("QRLabel1").caption = unitName;

  const wb::Date today = state().Today;
  page1.Label("QRLabel6").caption = std::to_string(today.year);
  // The report month label is set only when PrintedReportMonthName returns a name; otherwise it
  // keeps its caption.
  if (const auto month = PrintedReportMonthName(today.month)) page1.Label("QRLabel2").caption = std::string(*month);
  page2.Label("QRLabel6").caption = std::to_string(today.day);
  page2.Label("QRLabel7").caption = std::string(PrintedCurrentMonthName(today.month));
  page2.Label("QRLabel8").caption = std::to_string(today.year);
}

void TForm1::StampPrintTime(wb::TimeOfDay now) {
  MachineStamp stamp(book_->images().WorkingImage);
  stamp.WriteDate(state().Today);
  stamp.WriteTime(now);
  ShowStampIfOnScreen();
}

void TForm1::PrintPages() {
  const wb::Settings settings = wb::Settings::Load(services_.workFolder / kSettingsFile);
  const std::string failure = wb::gui::PrintOnBlankForms(
      {{&printing().QuickRep1, "page1_picture"}, {&printing().Form2.QuickRep1, "page2_picture"}}, printing().target,
      settings, services_.workFolder, kDefaultPdfFile);
  // An empty failure string means both pages were printed.
  if (!failure.empty()) messageBoxes_->Show(std::string(kPrintFailed) + "\n" + failure);
}

}  // namespace tervalo
