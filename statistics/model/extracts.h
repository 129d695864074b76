#pragma once
// The text extracts: documents with fixed names in the working folder that hold the
// table on screen, or chosen figures of every unit of a fixed range of units read
// straight from the units' data files of the current period.
#include <filesystem>
#include <string_view>
#include <vector>

#include "statistics/model/profile.h"
#include "workbench/core/document_opener.h"
#include "workbench/core/extract_document.h"
#include "workbench/core/platform.h"
#include "workbench/core/selected_cells.h"

namespace tervalo {

// x to one decimal: x times 10 is split into its whole and fractional parts, and
// the whole part goes up by one when the fraction plus 0.5 reaches 1. Positive values
// round half up (12.25 -> 12.3), negative values are cut toward zero (-12.25 -> -12.2).
double RoundToTenth(double x);
// part as a percentage of whole, to one decimal: RoundToTenth(part * 100 / whole).
// Each extract tests for a zero whole in its own way before it asks.
double Percentage(double part, double whole);

// The extracts over units, one per command.
enum class UnitExtract {
  Forma1EM,                      // Forma1EMden1
  Forma2E,                       // Forma2Eden1
  Forma1E,                       // Gondermegaydasi1: two documents
  FormaP,                        // Istifadegaydalari1: two documents
  DamageAndCompensation,         // N2
  Complaints,                    // Brannoc20161
  SelectedCells,                 // Xsusixar1
  SelectedCellsAgainstHalfYear,  // Xususichixarish6ayliglamugayisede1
  MonthlyIncrements,             // Ancaqhazrkiaygstrartmsz1
};

// The documents an extract writes, in the order it writes them.
std::vector<std::string_view> ExtractDocumentNames(UnitExtract extract);
// Whether the extract opens its (first) document when it has written it.
bool ExtractOpensDocument(UnitExtract extract);

// The document of the table export.
extern const std::string_view kTableExportDocument;

// Whether name is one of the documents the extracts and the table export write.
bool IsExtractDocumentName(std::string_view name);

// What the composers read: the unit files of the working folder for report period
// month, into the images (the working image and the two comparison images are
// overwritten), and the picked cells.
struct ExtractSource {
  std::filesystem::path workFolder;
  int month = 1;
  ReportImages& images;
  const wb::SelectedCellList& cells;
};

// Document `document` (0, or 1 for the second of two) of an extract. Reads every
// unit's files of the extract's range in turn.
wb::ExtractDocument ComposeUnitExtract(UnitExtract extract, int document, ExtractSource& source);

// The table export: for data rows 1..rowCount - 1 a line of the truncated figures of
// columns 1..columnCount - 1 of the table, the counts being the grid's shape.
wb::ExtractDocument ComposeTableExport(const TervaloImage& image, int table, int columnCount, int rowCount);

struct ExtractServices {
  wb::Beeper& beeper;
  wb::ProcessEnder& ender;  // ends the program when a document cannot be created
  wb::DocumentOpener& opener;
};

// The table export command: saves the selected unit and writes the table on screen.
void RunTableExport(ReportBook& book, ExtractServices& services);

// An extract command over units: returns to the current period when another one is
// shown, saves the selected unit, writes the documents from every unit's files and
// leaves the selector on the comparison slot with the working image without owner;
// then opens the document when the extract does so.
void RunUnitExtract(UnitExtract extract, ReportBook& book, const wb::SelectedCellList& cells, ExtractServices& services);

}  // namespace tervalo
