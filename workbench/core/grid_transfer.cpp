/*
 * Clears and shapes the report grid that shows a table. Data row r is grid row r + 2 throughout,
 * so data cell (1, 1) is grid cell (1, 3).
 */
#include "workbench/core/grid_transfer.h"

namespace wb {

void ClearGridData(ReportGrid& grid, int columns, int rows) {
  for (int c = 1; c <= columns; ++c)
    for (int r = 1; r <= rows; ++r) grid.SetText(c, GridRowOf(r), "");
}

void ClearGridHeaders(ReportGrid& grid, int columnCount) {
  for (int c = 0; c < kStoreColumns; ++c) {
    grid.SetText(c, 0, "");
    grid.SetText(c, 1, "");
    // Row 2 of columns 1..columnCount-1 holds the numbers ShapeGrid writes, so only column 0 and
    // the columns beyond the shape lose it.
    if (c == 0 || c >= columnCount) grid.SetText(c, 2, "");
  }
}

void ShapeGrid(ReportGrid& grid, int columnCount, int rowCount, int width, int height, int defaultColumnWidth) {
  grid.SetDefaultColumnWidth(defaultColumnWidth);
  grid.SetColumnCount(columnCount);
  grid.SetRowCount(rowCount);
  grid.SetWidth(width);
  grid.SetHeight(height);
  grid.SetVisible(true);
  // Numbers only columns 1..columnCount-1. Column 0 is the row-title column.
  for (int i = 1; i < columnCount; ++i) grid.SetText(i, 2, std::to_string(i));
  grid.SetCurrentCell(1, kGridHeaderRows);
  grid.SetRowHeights(22, 22);
}

}  // namespace wb
