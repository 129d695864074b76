// Printing the two forms on their blank forms: Exit1 (form 1) and Print1 (form 2)
// under Formalarapet1, with the print layouts QuickRep2 and QuickRep1.
#include "complaints/app/form1_print.h"

#include <stdexcept>
#include <string>

#include "complaints/app/complaint_pages.h"
#include "complaints/app/form1_update.h"
#include "workbench/core/settings.h"

namespace brannoc {
namespace {

// Prints one layout to the target given, or else to the one the settings file names;
// a failure reaches the dispatcher's error box with the target's reason.
void PrintLayout(wb::gui::PrintPage& page, wb::gui::PrintTarget* given, const std::filesystem::path& workFolder,
                 std::string_view pictureKey, std::string_view pdfKey, std::string_view defaultPdfFile) {
  const wb::Settings settings = wb::Settings::Load(workFolder / kSettingsFile);
  const std::string failure =
      wb::gui::PrintOnBlankForms({{&page, pictureKey}}, given, settings, workFolder, defaultPdfFile, pdfKey);
  if (!failure.empty()) throw std::runtime_error(failure);
}

// Keeps the grid disabled while a page is filled and printed; enables it again when
// the print is over, whether or not the page went out.
class GridLockedWhilePrinting {
 public:
  explicit GridLockedWhilePrinting(wb::gui::ReportGridWidget& grid) : grid_(grid) { grid_.SetEnabled(false); }
  ~GridLockedWhilePrinting() { grid_.SetEnabled(true); }
  GridLockedWhilePrinting(const GridLockedWhilePrinting&) = delete;
  GridLockedWhilePrinting& operator=(const GridLockedWhilePrinting&) = delete;

 private:
  wb::gui::ReportGridWidget& grid_;
};

}  // namespace

void TForm1::WirePrinting() {
  printing_ = std::make_unique<Printing>(Printing{MakeForm1Page(), MakeForm2Page(), nullptr});
  MainMenu1->SetHandler("Exit1", [this] { Exit1Click(); });
  MainMenu1->SetHandler("Print1", [this] { Print1Click(); });
}

void TForm1::Exit1Click() {
  wb::gui::PrintPage& page = printing().QuickRep2;
  const GridLockedWhilePrinting locked(*AdvStringGrid1);
  book_->GridToBlock();
  for (int k = 1; k <= kMemoCount; ++k) EmptyMemoLines(page.Label(MemoName(k)), 0, kMemoLines - 1);
  FillForm1Grid(page, book_->images().WorkingImage);
  page.Label("QRLabel2").caption = ComboBox1->StoredText(ComboBox1->SelectedIndex());
  PrintLayout(page, printing().target, services_.workFolder, kForm1PictureKey, kForm1PdfKey, kForm1DefaultPdfFile);
}

void TForm1::Print1Click() {
  wb::gui::PrintPage& page = printing().QuickRep1;
  const GridLockedWhilePrinting locked(*AdvStringGrid1);
  book_->GridToBlock();
  FillForm2Grids(page, book_->images().WorkingImage);
  page.Label("QRLabel1").caption = ComboBox1->StoredText(ComboBox1->SelectedIndex());
  PrintLayout(page, printing().target, services_.workFolder, kForm2PictureKey, kForm2PdfKey, kForm2DefaultPdfFile);
}

}  // namespace brannoc
