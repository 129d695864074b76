#pragma once
// What the grid's own events do beside editing: the hint of the cell under the mouse,
// picking cells into the selected-cell list, and the cells drawn in fuchsia bold.
// Grid coordinates throughout: data row r of the table is grid row r + 2, the title
// column is column 0, and (-1, -1) stands for a point outside every cell.
#include <cstdint>
#include <optional>
#include <string>

#include "statistics/model/state.h"
#include "workbench/core/selected_cells.h"

namespace tervalo {

using wb::HoverCell;
using wb::PickLine;

// The tables, columns and data rows of the report image: the cells that may be picked.
inline constexpr wb::ImageShape kPickableShape{kImageTables, TervaloImage::kColumns, TervaloImage::kRows};

// The total of column `column` of table `table` over data rows 1..lastRow, truncated
// toward zero after every addition (0.5 and 0.5 give 0). Cells outside the image's
// tables, columns and rows, the title column among them, count as 0.
std::int32_t RunningColumnTotal(const TervaloImage& image, int table, int column, int lastRow);

// The grid's hint over grid cell hover: the data row and the column and, out of
// restricted mode, the running total of the column down to that row.
std::string HoverHint(const TervaloImage& image, int table, HoverCell hover, bool restrictedMode);

// Whether grid cell (column, row) may be picked: a data cell whose table, data row
// and column the report image addresses. Header rows, the title column and points
// outside every cell may not.
inline bool IsPickable(int table, HoverCell cell) { return wb::IsPickable(kPickableShape, table, cell); }

// The double-click: out of restricted mode, adds the hovered cell of table `table` to
// list and returns the line that lists it. Nothing is picked (nullopt) in restricted
// mode, for a cell that is not pickable, or when the list is full.
inline std::optional<std::string> PickHoverCell(wb::SelectedCellList& list, int table, HoverCell hover,
                                                bool restrictedMode) {
  return wb::PickHoverCell(list, kPickableShape, table, hover, restrictedMode);
}

// Whether grid cell (column, row) is drawn in fuchsia bold while table `table` is on
// screen.
bool IsHighlightedCell(int table, int column, int row);

}  // namespace tervalo
