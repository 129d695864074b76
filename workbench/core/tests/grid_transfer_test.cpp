/*
 * Checks moving figures between a grid and one table of a ReportImage. CommitGridToTable parses
 * grid data cells into the table, ShowTableInGrid formats them back, and ClearGridData empties the
 * data area. ShapeGrid sets up size, numbering and the current cell. The checks put table cell (c,
 * r) at grid column c, row r + 2, so data starts at row 3 and column 1.
 */
#include "workbench/core/grid_transfer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "workbench/core/report_image.h"

namespace {

// Tables of 3 columns by 4 rows.
using SmallImage = wb::ReportImage<int, 3, 4, 4 * 3 * 4>;

// from_chars leaves value at 0 when the text is not a number, empty text included.
int Parse(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
// A zero is shown as an empty cell.
std::string Format(int value) { return value == 0 ? std::string() : std::to_string(value); }

TEST(GridTransfer, CommitsAndShowsExactlyTheDataCellsOfOneTable) {
  wb::PlainGrid grid;
  for (int c = 0; c <= 4; ++c)
    for (int r = 0; r <= 7; ++r) grid.SetText(c, r, std::to_string(10 * c + r));
  SmallImage image;
  wb::CommitGridToTable(grid, image, 2, Parse);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(image.at(2, c, r), 10 * c + r + 2) << c << "," << r;
  EXPECT_EQ(image.Sum(1, 1), 0);  // the other table is untouched

  wb::PlainGrid shown;
  // Zeroing table cell (3, 4) shows up as the empty grid cell (3, 6).
  image.at(2, 3, 4) = 0;
  wb::ShowTableInGrid(shown, image, 2, Format);
  EXPECT_EQ(shown.Text(1, 3), "13");
  EXPECT_EQ(shown.Text(3, 5), "35");
  EXPECT_EQ(shown.Text(3, 6), "");   // a zero cell
  EXPECT_EQ(shown.Text(0, 3), "");   // titles and headers are not the figures'
  EXPECT_EQ(shown.Text(1, 2), "");

  // Three columns by four rows clears columns 1 to 3, rows 3 to 6.
  wb::ClearGridData(shown, 3, 4);
  for (int c = 1; c <= 3; ++c)
    for (int r = 3; r <= 6; ++r) EXPECT_EQ(shown.Text(c, r), "");
}

TEST(GridTransfer, ShapeGridNumbersRowTwoAndMakesTheFirstDataCellCurrent) {
  wb::PlainGrid grid;
  grid.SetVisible(false);
  grid.SetCurrentCell(4, 9);
  // Only columns 1 to 3 are numbered in row 2 for a column count of 4. The grid is made visible,
  // and the current cell moves to the first data cell (1, 3).
  wb::ShapeGrid(grid, 4, 11, 1270, 410, 76);
  EXPECT_EQ(grid.columnCount, 4);
  EXPECT_EQ(grid.rowCount, 11);
  EXPECT_EQ(grid.width, 1270);
  EXPECT_EQ(grid.height, 410);
  EXPECT_EQ(grid.defaultColumnWidth, 76);
  EXPECT_TRUE(grid.visible);
  EXPECT_EQ(grid.Text(1, 2), "1");
  EXPECT_EQ(grid.Text(3, 2), "3");
  EXPECT_EQ(grid.Text(4, 2), "");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
  EXPECT_EQ(grid.fixedRowHeight, 22);
  EXPECT_EQ(grid.defaultRowHeight, 22);
}

}  // namespace
