#pragma once
// Figures between a report image and the grid that shows one of its tables (or
// blocks): data cell (column c, row r) is grid cell (c, r + 2); grid rows 0..2 are the
// header rows and grid column 0 holds the row titles. The routines reach every data
// cell of the image's columns and rows, whatever the grid's current shape, because
// the grid keeps the text of every cell of its store.
#include <string>
#include <string_view>

#include "workbench/core/report_grid.h"

namespace wb {

inline constexpr int kGridHeaderRows = 3;

// The grid row of data row r.
constexpr int GridRowOf(int dataRow) { return dataRow + kGridHeaderRows - 1; }

// Commits the grid into table t of image: for every column 1..Image::kColumns and
// row 1..Image::kRows, the cell's text read through parse (text -> cell value). What
// an open cell editor holds is taken first.
template <typename Image, typename Parse>
void CommitGridToTable(ReportGrid& grid, Image& image, int table, const Parse& parse) {
  grid.CommitPendingEdit();
  for (int c = 1; c <= Image::kColumns; ++c)
    for (int r = 1; r <= Image::kRows; ++r) image.at(table, c, r) = parse(std::string_view(grid.Text(c, GridRowOf(r))));
}

// Shows table t of image: every data cell gets its value written through format
// (cell value -> text; a zero cell is expected to give the empty text).
template <typename Image, typename Format>
void ShowTableInGrid(ReportGrid& grid, const Image& image, int table, const Format& format) {
  for (int c = 1; c <= Image::kColumns; ++c)
    for (int r = 1; r <= Image::kRows; ++r) grid.SetText(c, GridRowOf(r), format(image.at(table, c, r)));
}

// Gives data columns 1..columns, rows 1..rows the empty text.
void ClearGridData(ReportGrid& grid, int columns, int rows);

// Empties what a view showed around the figures before the next view writes its own:
// header rows 0 and 1 of every column, and row 2 in column 0 and in the columns from
// columnCount on (row 2 of columns 1..columnCount-1 keeps the numbers the shape wrote).
void ClearGridHeaders(ReportGrid& grid, int columnCount);

// Gives the grid the shape of one view, in this order: default column width, column
// count, row count, width, height, visible; then numbers grid row 2 ("1" .. columnCount
// - 1), makes data cell (1, 1) current and sets the fixed and default row heights to
// 22 pixels. Counts include the fixed rows and column 0.
void ShapeGrid(ReportGrid& grid, int columnCount, int rowCount, int width, int height, int defaultColumnWidth);

}  // namespace wb
