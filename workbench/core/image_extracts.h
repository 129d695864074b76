#pragma once
// Extract lines both programs write from a report image: the table on screen as the
// table export lays it out, and one unit's line of picked cells. Each program names
// its documents and walks its own units.
#include <cstdint>
#include <span>
#include <string_view>

#include "workbench/core/cell_number.h"
#include "workbench/core/extract_document.h"
#include "workbench/core/selected_cells.h"

namespace wb {

// The element that (table, column, row) addresses by the image's index formula, also
// for the header and title cells a pick may name, truncated toward zero; 0 outside
// the image.
template <typename Image>
std::int32_t WholeElementAt(const Image& image, int table, int column, int row) {
  const std::int64_t index = static_cast<std::int64_t>(table) * Image::kColumns * Image::kRows +
                             static_cast<std::int64_t>(column) * Image::kRows + row;
  if (index < 0 || index >= static_cast<std::int64_t>(Image::kElements)) return 0;
  return TruncateToInt32(static_cast<double>(image[static_cast<std::size_t>(index)]));
}

// The table export: for rows 1..rowCount - 1 one line, for columns 1..columnCount - 1
// one field of the table's figure, truncated, written "%2d|" when it is not 0 and as
// "  |" when it is; the counts are those of the grid's shape, the fixed column and
// rows included. The rows below the table are read by the same index formula.
template <typename Image>
ExtractDocument ComposeTableExport(const Image& image, int table, int columnCount, int rowCount) {
  ExtractDocument doc;
  for (int r = 1; r < rowCount; ++r) {
    for (int c = 1; c < columnCount; ++c) {
      if (const std::int32_t value = WholeElementAt(image, table, c, r); value != 0) {
        doc.Whole(value, 2);
      } else {
        doc.Text("  ");
      }
      doc.Bar();
    }
    doc.EndLine();
  }
  return doc;
}

// The rest of a unit's line of picked cells, after its name field: for every pick in
// order its figure in the image, truncated, "%3d|", then three blanks and the line
// end.
template <typename Image>
void AppendPickedCells(ExtractDocument& doc, const Image& image, std::span<const SelectedCell> picks) {
  for (const SelectedCell& cell : picks) doc.Whole(WholeElementAt(image, cell.table, cell.column, cell.row), 3).Bar();
  doc.Text("   ").EndLine();
}

// The rest of the line of a unit whose file is missing: "  T|" for every pick, then
// the line end.
inline void AppendMissingPicks(ExtractDocument& doc, int pickCount) {
  for (int i = 0; i < pickCount; ++i) doc.RightAligned("T", 3).Bar();
  doc.EndLine();
}

}  // namespace wb
