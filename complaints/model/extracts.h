#pragma once
// The text extracts of brannoc: the form on screen as a pipe-separated text, and the
// special extract of the picked cells for every unit of the consolidation order,
// after which the program ends. Both are Windows-1251 text documents with fixed names
// in the working folder. Also the addresses of the two blank-form documents.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "complaints/model/profile.h"
#include "complaints/model/state.h"
#include "workbench/core/extract_document.h"
#include "workbench/core/platform.h"
#include "workbench/core/selected_cells.h"

namespace brannoc {

// The cells a double-click may pick: blocks 1..5, columns 1..33, data rows 1..53.
inline constexpr wb::ImageShape kPickableShape{kImageBlocks, BrannocImage::kColumns, BrannocImage::kRows};

// The special extract walks the consolidation pairs 0..kLastExtractPair.
inline constexpr int kLastExtractPair = 99;

// The exit code with which the program ends after the special extract, and when a
// document cannot be created.
inline constexpr int kExtractExitCode = -1;

// The form export: for data rows 1..rowCount - 1 a line of the figures of columns
// 1..columnCount - 1 of the block, "%2d|" each, "  |" for 0; the counts are the
// grid's shape, the fixed column and rows included.
wb::ExtractDocument ComposeFormExport(const BrannocImage& image, int block, int columnCount, int rowCount);

// The special extract: one line per consolidation pair 0..99, its display name and
// "|", then for a unit whose file (of month 1..12) is present every pick's figure
// "%3d|" and three blanks, for a missing one "  T|" per pick. Each present file is
// read whole into `working` before its figures are taken.
wb::ExtractDocument ComposeSpecialExtract(const std::filesystem::path& workFolder, int month, BrannocImage& working,
                                          const wb::SelectedCellList& picks);

// The export command: saves the selected unit, then writes the form chosen last as
// the grid's shape gives it into "eksport.doc". A document that cannot be created
// ends the program at once.
void RunFormExport(ReportBook& book, wb::ProcessEnder& ender);

// The special extract command: saves the selected unit, writes "Xususi chxarish.doc"
// from every pair's file and ends the program, whether or not the document could be
// created. The working image is left without owner, holding the last file read.
void RunSpecialExtract(ReportBook& book, const wb::SelectedCellList& picks, wb::ProcessEnder& ender);

// The addresses of the two blank-form documents at the update location: the update
// file's address without its last path segment (and without query or fragment),
// followed by each document's path. Empty when that gives no web address.
std::vector<std::string> BlankFormAddresses(std::string_view updateFileAddress);

}  // namespace brannoc
