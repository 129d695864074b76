/*
 * Tests that running a table's layout through wb::RunView reshapes the grid, rewrites its header,
 * marks menu items through the surroundings and moves edited cells into the book's working image.
 * RecordingSurroundings keeps each marked item and the last title. The fixture builds a ReportBook
 * over a temporary folder, a plain grid and a fake beeper, with '.' as the number format's
 * separator. Each test calls View in turn, so what one view leaves in the grid and book is what
 * the next view starts from.
 */
#include "statistics/model/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/tables/all_tables.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

class RecordingSurroundings : public wb::ViewSurroundings {
 public:
  void MarkDefault(std::string_view item) override { marked.emplace_back(item); }
  void SetTitle(std::string_view t) override { title = t; }
  std::vector<std::string> marked;
  std::string title;
};

class TableViewTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir, grid and beeper exist before book's
  // constructor is handed them.
  TableViewTest() : book(dir.path(), grid, beeper, wb::NumberFormat{'.'}) {}
  void View(int id) {
    // Clearing first leaves only the marks of this view, not those of earlier calls.
    surroundings.marked.clear();
    // The id must have a layout: the result of FindViewLayout is dereferenced unchecked.
    wb::RunView(book, *FindViewLayout(id), surroundings);
  }
  testing_fakes::TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
  RecordingSurroundings surroundings;
};

TEST_F(TableViewTest, TableOneShapesTheGridAndMarksItsMenus) {
  View(1);
  EXPECT_EQ(book.state().FirstColumnExtraWidth, 70);
  EXPECT_EQ(surroundings.marked, (std::vector<std::string>{"Forma1EM1", "N1EM1"}));
  EXPECT_EQ(grid.ColumnCount(), 11);
  EXPECT_EQ(grid.RowCount(), 33);
  EXPECT_EQ(grid.width, 1350);
  EXPECT_EQ(grid.height, 630);
  EXPECT_EQ(grid.columnWidths[0], 640);
  EXPECT_EQ(grid.Text(0, 0), "  ");
  EXPECT_EQ(grid.Text(0, 3).substr(0, 3), "1. ");
  EXPECT_EQ(grid.Text(10, 2), "10");
  EXPECT_EQ(grid.merges.size(), 11u);
  EXPECT_EQ(grid.autoSizeCount, 1);
  EXPECT_EQ(book.state().CurrentTable, 1);
  EXPECT_EQ(book.state().ShownTable, 1);
  // Rows 0 to 2 are header rows, so (1, 3) is the first data cell.
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
}

TEST_F(TableViewTest, FormaTwoEMarksOnlyItsOwnItemAndUsesTheViewGeometry) {
  View(1);
  book.programFields().GridViewWidth = 1470;
  View(2);
  EXPECT_EQ(surroundings.marked, std::vector<std::string>{"N2E1"});
  EXPECT_EQ(grid.width, 1470);
  EXPECT_EQ(grid.columnWidths[0], 70 + 360);
  EXPECT_EQ(grid.Text(6, 2), " 5-1");
}

// Nothing of the table shown before stays in the header rows or the corner.
TEST_F(TableViewTest, EveryViewRewritesTheWholeHeader) {
  for (const ViewLayout* from : AllTableLayouts()) {
    View(from->table);
    View(42);
    SCOPED_TRACE("from table " + std::to_string(from->table));
    const ViewLayout& layout = *FindViewLayout(42);
    for (int c = 0; c < wb::kStoreColumns; ++c) {
      for (int r = 0; r <= 2; ++r) {
        // Row 2 numbers the data columns, from 1 to columnCount - 1, unless a header text takes
        // that cell; for example, with no header there, cell (3, 2) is "3".
        std::string expected = (r == 2 && c >= 1 && c < layout.columnCount) ? std::to_string(c) : "";
        for (const HeaderText& h : layout.headers)
          if (h.column == c && h.row == r) expected = h.text;
        ASSERT_EQ(grid.Text(c, r), expected) << "cell " << c << "," << r;
      }
    }
  }
}

TEST_F(TableViewTest, TheFirstViewWritesNothingBackAndLaterViewsKeepEveryTable) {
  grid.SetText(1, 3, "5");
  View(1);  // ShownTable was 0: the 5 is not taken
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 0);
  grid.SetText(1, 11, "8");  // row titled "8-1" is data row 9
  View(42);
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 9), 8);
  // This value is entered while table 42 is shown, so the View(1) below stores it in table 42.
  grid.SetText(3, 3, "2.5");
  View(1);
  // Table 1's edit from before comes back when it is shown again.
  EXPECT_EQ(grid.Text(1, 11), "8");
  EXPECT_EQ(book.images().WorkingImage.at(42, 3, 1), 2.5);
  EXPECT_EQ(RowLabel(*FindViewLayout(1), 9), "8-1");
}

TEST_F(TableViewTest, SubmenuTablesMarkTheirSubmenu) {
  const ViewLayout* layout = FindViewLayout(28);
  ASSERT_NE(layout, nullptr);
  View(28);
  // The submenu item is marked before the table's own item.
  EXPECT_EQ(surroundings.marked, (std::vector<std::string>{std::string(layout->submenuItem), "N1cicdvl1"}));
}

}  // namespace
}  // namespace tervalo
