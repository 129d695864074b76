/*
 * Tests the grid's per-cell helpers: the running total of a column down to the hovered row, the
 * hover hint, the list of picked cells, picking a hovered cell into that list, and which cells of
 * a few tables are highlighted. Hover positions are screen cells with two header rows above data
 * row 1, so hover row 5 is data row 3. The fixture owns one image that each case may refill.
 * Column writes a column's values from data row 1 downward.
 */
#include "statistics/model/grid_events.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tervalo {
namespace {

using wb::SelectedCell;
using wb::SelectedCellList;

class GridEventsTest : public ::testing::Test {
 protected:
  // Data rows 1.. of column `column` of table `table` hold values.
  void Column(int table, int column, const std::vector<double>& values) {
    // values[0] lands in data row 1, so a vector of three values fills data rows 1 to 3 and
    // nothing above them.
    for (std::size_t i = 0; i < values.size(); ++i) image->at(table, column, static_cast<int>(i) + 1) = values[i];
  }

  std::unique_ptr<TervaloImage> image = std::make_unique<TervaloImage>();
};

TEST_F(GridEventsTest, TheRunningTotalTruncatesAfterEveryAddition) {
  struct Case {
    std::vector<double> column;
    int lastRow;
    std::int32_t total;
  };
  // Each addition is truncated toward zero before the next one. For example 1.5 gives 1, plus 2.5
  // is 3.5 and gives 3, plus 3 gives 6. Rows 0 and below give 0. A row past the image sums only
  // what is there. The last case reaches 4e9 and gives the int32 maximum.
  const Case cases[] = {
      {{1.5, 2.5, 3}, 3, 6},     // 1, then 3, then 6
      {{1.5, 2.5, 3}, 1, 1},
      {{1.5, 2.5, 3}, 2, 3},
      {{0.5, 0.5}, 2, 0},        // never reaches 1
      {{-1.5, -1.5}, 2, -2},     // toward zero: -1, then -2
      {{1.5, 2.5, 3}, 0, 0},     // a header row
      {{1.5, 2.5, 3}, -3, 0},    // outside every cell
      {{4, 5}, 200, 9},          // below the last row of the image
      {{2e9, 2e9}, 2, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    // The image is shared by all cases, so it is zeroed first; otherwise one case's column would
    // add to the next case's total.
    image->ZeroAll();
    Column(5, 2, c.column);
    // The value 100 in column 3 guards that only the named column is summed; any leak would show
    // as a total off by 100.
    image->at(5, 3, 1) = 100;  // the next column is not counted
    EXPECT_EQ(RunningColumnTotal(*image, 5, 2, c.lastRow), c.total) << c.lastRow;
  }
}

TEST_F(GridEventsTest, CellsOutsideTheImageCountAsZero) {
  // What lies before column 1 of table 5 is the last column of table 4.
  Column(4, TervaloImage::kColumns, {7, 7, 7});
  Column(5, 1, {1, 1, 1});
  // Column 0, a column past kColumns, a negative column, table 0 and table kImageTables + 1 all
  // give 0, even though the neighbouring storage holds 7s.
  EXPECT_EQ(RunningColumnTotal(*image, 5, 0, 3), 0);
  EXPECT_EQ(RunningColumnTotal(*image, 4, TervaloImage::kColumns + 1, 3), 0);
  EXPECT_EQ(RunningColumnTotal(*image, 4, -1, 3), 0);
  EXPECT_EQ(RunningColumnTotal(*image, 0, 1, 3), 0);
  EXPECT_EQ(RunningColumnTotal(*image, kImageTables + 1, 1, 3), 0);
  // The last valid column of table 4 still counts: 7 + 7 + 7 = 21.
  EXPECT_EQ(RunningColumnTotal(*image, 4, TervaloImage::kColumns, 3), 21);
}

TEST_F(GridEventsTest, TheHintNamesDataRowAndColumnAndOutOfRestrictedModeTheTotal) {
  Column(1, 2, {1.5, 2.5, 3});
  struct Case {
    HoverCell hover;
    bool restricted;
    std::string hint;
  };
  // Setir is the screen row minus 2 and Sutun is the column as given, even when negative. The ",
  // Cemi - total" part is dropped only when restricted is true. Hover row 5 sums data rows 1 to 3
  // to 6, while column 0 and cells off the grid give a total of 0.
  const Case cases[] = {
      {{2, 5}, false, "Setir- 3  , Sutun- 2  , Cemi - 6"},
      {{2, 3}, false, "Setir- 1  , Sutun- 2  , Cemi - 1"},
      {{2, 5}, true, "Setir- 3  , Sutun- 2"},
      {{2, 1}, false, "Setir- -1  , Sutun- 2  , Cemi - 0"},  // a header row
      {{0, 5}, false, "Setir- 3  , Sutun- 0  , Cemi - 0"},   // the title column
      {{-1, -1}, false, "Setir- -3  , Sutun- -1  , Cemi - 0"},
      {{-1, -1}, true, "Setir- -3  , Sutun- -1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoverHint(*image, 1, c.hover, c.restricted), c.hint) << c.hover.column << "," << c.hover.row;
}

// Entry is numbered from 1 and throws std::out_of_range for 0 or anything above Count. Once
// kCapacity entries are held, Add returns false and leaves the list unchanged.
TEST(SelectedCellListTest, HoldsThirtyNineEntriesNumberedFromOne) {
  SelectedCellList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Entries().empty());
  for (int i = 1; i <= SelectedCellList::kCapacity; ++i) ASSERT_TRUE(list.Add({1, i, 2}));
  EXPECT_TRUE(list.IsFull());
  EXPECT_FALSE(list.Add({9, 9, 9}));  // the 40th is refused
  EXPECT_EQ(list.Count(), 39);
  EXPECT_EQ(list.Entry(1), (SelectedCell{1, 1, 2}));
  EXPECT_EQ(list.Entry(39), (SelectedCell{1, 39, 2}));
  ASSERT_EQ(list.Entries().size(), 39u);
  EXPECT_EQ(list.Entries().back(), (SelectedCell{1, 39, 2}));
  EXPECT_THROW(list.Entry(0), std::out_of_range);
  EXPECT_THROW(list.Entry(40), std::out_of_range);

  // After Clear the next Add becomes entry 1 again, so numbering restarts rather than continuing
  // from 40.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.Entry(1), std::out_of_range);
  EXPECT_TRUE(list.Add({3, 4, 5}));
  EXPECT_EQ(list.Entry(1), (SelectedCell{3, 4, 5}));
}

// A pick stores the table, the data row (screen row minus 2) and the column, in that order. It
// returns the line as "Sat row, Sut column, Cad table". The same cell may be picked twice, giving
// two equal entries.
TEST(PickTest, APickAddsTheHoveredDataCellAndGivesItsLine) {
  SelectedCellList list;
  EXPECT_EQ(PickHoverCell(list, 7, {2, 5}, false), "Sat 3, Sut 2, Cad 7");
  EXPECT_EQ(PickHoverCell(list, 7, {2, 5}, false), "Sat 3, Sut 2, Cad 7");  // the same cell again
  EXPECT_EQ(PickHoverCell(list, 42, {35, 67}, false), "Sat 65, Sut 35, Cad 42");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Entry(1), (SelectedCell{7, 3, 2}));
  EXPECT_EQ(list.Entry(2), (SelectedCell{7, 3, 2}));
  EXPECT_EQ(list.Entry(3), (SelectedCell{42, 65, 35}));
}

TEST(PickTest, NothingIsPickedInRestrictedModeOutsideTheDataCellsOrIntoAFullList) {
  struct Case {
    int table;
    HoverCell hover;
    bool restricted;
  };
  // Screen column 35 and screen row 67 are accepted in the test above, while 36 and 68 here are
  // refused. Tables 0 and 49 are refused, while 7 and 42 are accepted.
  const Case cases[] = {
      {1, {2, 5}, true},    // restricted mode
      {1, {2, 2}, false},   // the column numbers
      {1, {2, 0}, false},   // the top header row
      {1, {0, 5}, false},   // the title column
      {1, {-1, -1}, false}, // outside every cell
      {1, {36, 5}, false},  // beyond the image's columns
      {1, {2, 68}, false},  // beyond its rows
      {0, {2, 5}, false},   // no table chosen
      {49, {2, 5}, false},
  };
  for (const Case& c : cases) {
    SelectedCellList list;
    EXPECT_EQ(PickHoverCell(list, c.table, c.hover, c.restricted), std::nullopt) << c.hover.column << "," << c.hover.row;
    EXPECT_EQ(list.Count(), 0);
  }
  // A full list refuses the pick and keeps its 39 entries untouched; entry 39 is still the filler.
  SelectedCellList full;
  for (int i = 0; i < SelectedCellList::kCapacity; ++i) full.Add({1, 1, 1});
  EXPECT_EQ(PickHoverCell(full, 1, {2, 5}, false), std::nullopt);
  EXPECT_EQ(full.Count(), 39);
  EXPECT_EQ(full.Entry(39), (SelectedCell{1, 1, 1}));
}

TEST(CellColourTest, TheNamedRowsAndColumnsOfFiveTables) {
  struct Case {
    int table, column, row;
    bool highlighted;
  };
  // Checked cells: table 42 column 3 at rows 0 and 20, table 7 column 9, table 1 rows 11 and 12 in
  // columns 0 and 5, table 3 row 23 and table 4 rows 25 and 26. The neighbouring rows and columns
  // are not highlighted, and nothing checked in tables 2, 43 or 0 is highlighted.
  const Case cases[] = {
      {42, 3, 0, true},  {42, 3, 20, true}, {42, 2, 20, false}, {42, 4, 3, false},
      {7, 9, 5, true},   {7, 9, 1, true},   {7, 8, 5, false},
      {1, 0, 11, true},  {1, 5, 11, true},  {1, 5, 12, true},   {1, 5, 10, false}, {1, 5, 13, false},
      {1, 3, 5, false},  {3, 2, 23, true},  {3, 2, 22, false},  {3, 2, 24, false},
      {4, 1, 25, true},  {4, 1, 26, true},  {4, 1, 24, false},  {4, 1, 27, false},
      {2, 3, 11, false}, {2, 9, 25, false}, {43, 3, 11, false}, {0, 3, 11, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsHighlightedCell(c.table, c.column, c.row), c.highlighted) << c.table << ":" << c.column << "," << c.row;
}

}  // namespace
}  // namespace tervalo
