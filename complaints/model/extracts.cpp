#include "complaints/model/extracts.h"

#include <cstddef>

#include "complaints/model/data_files.h"
#include "complaints/model/extract_texts.h"
#include "complaints/model/units.h"
#include "workbench/core/document_opener.h"
#include "workbench/core/image_extracts.h"

namespace brannoc {
namespace {

// The month whose file name the loads and saves use (every month's is the same).
int FileMonth(const BrannocState& state) {
  return state.Today.month >= 1 && state.Today.month <= 12 ? state.Today.month : 1;
}

}  // namespace

wb::ExtractDocument ComposeFormExport(const BrannocImage& image, int block, int columnCount, int rowCount) {
  return wb::ComposeTableExport(image, block, columnCount, rowCount);
}

wb::ExtractDocument ComposeSpecialExtract(const std::filesystem::path& workFolder, int month, BrannocImage& working,
                                          const wb::SelectedCellList& picks) {
  wb::ExtractDocument doc;
  const auto& pairs = ConsolidationUnitList();
  for (int k = 0; k <= kLastExtractPair; ++k) {
    const Unit& unit = pairs.at(static_cast<std::size_t>(k));
    doc.Text(unit.name).Bar();
    if (working.ReadFile(workFolder / DataFileName(unit.key, month))) {
      wb::AppendPickedCells(doc, working, picks.Entries());
    } else {
      wb::AppendMissingPicks(doc, picks.Count());
    }
  }
  return doc;
}

void RunFormExport(ReportBook& book, wb::ProcessEnder& ender) {
  // A failed export ends the program: figures whose save failed are not risked.
  if (!book.SaveUnitReportBeforeReplacing()) return;
  const wb::ExtractDocument doc = ComposeFormExport(book.images().WorkingImage, book.state().CurrentTable,
                                                    book.state().ShownColumnCount, book.state().ShownRowCount);
  if (!doc.WriteTo(book.workFolder() / kFormExportDocument)) ender.Exit(kExtractExitCode);
}

void RunSpecialExtract(ReportBook& book, const wb::SelectedCellList& picks, wb::ProcessEnder& ender) {
  // The extract reads other units' files over the working image and ends the
  // program: figures whose save failed stay on screen with their owner instead.
  if (!book.SaveUnitReportBeforeReplacing()) return;
  const wb::ExtractDocument doc =
      ComposeSpecialExtract(book.workFolder(), FileMonth(book.state()), book.images().WorkingImage, picks);
  // The working image holds the last file read now, not the selected unit's report.
  book.DisownWorkingImage();
  static_cast<void>(doc.WriteTo(book.workFolder() / kSpecialExtractDocument));  // ends the program either way
  ender.Exit(kExtractExitCode);
}

std::vector<std::string> BlankFormAddresses(std::string_view updateFileAddress) {
  std::string_view location = updateFileAddress.substr(0, updateFileAddress.find_first_of("?#"));
  const std::size_t hostStart = location.find("://");
  if (hostStart == std::string_view::npos) return {};
  const std::size_t pathStart = location.find('/', hostStart + 3);
  if (pathStart != std::string_view::npos) location = location.substr(0, location.rfind('/'));
  std::vector<std::string> addresses;
  for (const std::string_view path : {kBlankForm1Path, kBlankForm2Path}) {
    std::string address(location);
    address += path;
    if (!wb::IsWebAddress(address)) return {};
    addresses.push_back(std::move(address));
  }
  return addresses;
}

}  // namespace brannoc
