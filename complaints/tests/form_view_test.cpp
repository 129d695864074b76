/*
 * Shows each form through RunView with its layout and checks what the view leaves behind: the
 * grid's shape, merges, headers, row titles and current cell, the item marked as default and the
 * title, both recorded by RecordingSurroundings, and the book's table state. A second test types
 * figures into both forms across switches and checks that the working image keeps them, while form
 * 2's locked cells show X and store zero. IsEditableCell is checked on its own, over shown block,
 * column and grid row.
 */
#include "complaints/forms/form_layouts.h"
#include "complaints/model/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace brannoc {
namespace {

// Keeps every item marked as default, in order, but only the latest title; the tests read the last
// default after each view.
class RecordingSurroundings : public wb::ViewSurroundings {
 public:
  void MarkDefault(std::string_view item) override { defaults.emplace_back(item); }
  void SetTitle(std::string_view text) override { title = text; }
  std::vector<std::string> defaults;
  std::string title;
};

class FormViewTest : public ::testing::Test {
 protected:
  FormViewTest() : book(dir.path(), grid, beeper) {}
  // FindViewLayout's result is used without a check, so only blocks that have a layout, 1 and 2
  // here, may be shown.
  void Show(int block) { wb::RunView(book, *FindViewLayout(block), surroundings); }
  // Types text into data cell (c, r) of the form on screen.
  void Type(int c, int r, const char* text) { grid.SetText(c, r + 2, text); }

  testing_fakes::TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
  RecordingSurroundings surroundings;
};

// Grid row rowTitles + 2 holds the last row title and the row after it holds none. Row 2 numbers
// columns 1 to columns - 1, and the current cell starts at (1, 3), the first data cell.
TEST_F(FormViewTest, EachFormShapesAndTitlesTheGrid) {
  using M = wb::PlainGrid::MergeRange;
  struct Case {
    int block;
    const char* item;
    const char* title;
    int columns, rows, width, height, defaultWidth, column0Width;
    std::vector<M> merges;
    int rowTitles;
  };
  const Case cases[] = {
      {1, "Brannoc11", "Brannoc. 1 нюмряли форма  ", 15, 11, 1270, 410, 76, 350,
       {{0, 0, 1, 2}, {0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 3, 1}, {5, 0, 2, 1}, {7, 0, 8, 1}}, 8},
      {2, "Cdvl11", "Brannoc. 2 нюмряли форма  ", 8, 48, 1255, 650, 90, 600,
       {{0, 0, 1, 2}, {0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 1, 2}, {3, 0, 1, 2}, {4, 0, 1, 2}, {5, 0, 3, 1}}, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    Show(c.block);
    EXPECT_EQ(book.state().CurrentTable, c.block);
    EXPECT_EQ(book.state().ShownTable, c.block);
    EXPECT_EQ(surroundings.defaults.back(), c.item);
    EXPECT_EQ(surroundings.title, c.title);
    EXPECT_EQ(grid.ColumnCount(), c.columns);
    EXPECT_EQ(grid.RowCount(), c.rows);
    EXPECT_EQ(book.state().ShownColumnCount, c.columns);
    EXPECT_EQ(book.state().ShownRowCount, c.rows);
    EXPECT_EQ(grid.width, c.width);
    EXPECT_EQ(grid.height, c.height);
    EXPECT_EQ(grid.defaultColumnWidth, c.defaultWidth);
    EXPECT_EQ(grid.columnWidths[0], c.column0Width);
    EXPECT_EQ(grid.merges, c.merges);
    for (int i = 1; i < c.columns; ++i) EXPECT_EQ(grid.Text(i, 2), std::to_string(i));
    EXPECT_EQ(grid.Text(c.columns, 2), "");
    EXPECT_NE(grid.Text(0, c.rowTitles + 2), "");
    EXPECT_EQ(grid.Text(0, c.rowTitles + 3), "");
    EXPECT_EQ(grid.Text(0, 0), "");
    EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
  }
  // Texts keep their tabs and blanks.
  Show(1);
  EXPECT_EQ(grid.Text(0, 5), "3.\t- о ъцмлядян нязарятля  ");
  EXPECT_EQ(grid.Text(11, 1), "Дювлят програмларында иърасы нязярдя тутулуб\t");
  EXPECT_EQ(grid.Text(7, 0), "                     Мцраъиятляря бахылмасынын вязиййяти ");
  // Showing form 2 rewrites the header rows, so no text of form 1's header lingers.
  Show(2);
  EXPECT_EQ(grid.Text(0, 47), "45. ямяк мцгавилясиня хитам верилиб");
  EXPECT_EQ(grid.Text(5, 0), "            О ъцмлядян ");
  EXPECT_EQ(grid.Text(2, 1), "");  // form 1's header is gone
}

TEST_F(FormViewTest, FiguresOfBothFormsSurviveSwitchingAndTheXCellsHoldZero) {
  Show(1);
  Type(1, 1, "10");
  Type(14, 8, "-3");
  Show(2);
  EXPECT_EQ(grid.Text(1, 3), "");
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 45; ++r)
      EXPECT_EQ(grid.Text(c, r + 2), r >= 26 && c <= 6 ? "X" : "") << c << "," << r;
  Type(7, 45, "6");
  Type(1, 25, "2");
  Show(1);
  EXPECT_EQ(grid.Text(1, 3), "10");
  EXPECT_EQ(grid.Text(14, 10), "-3");
  EXPECT_EQ(grid.Text(1, 30), "");  // no "X" left in form 1
  const BrannocImage& image = book.images().WorkingImage;
  EXPECT_EQ(image.at(2, 7, 45), 6);
  EXPECT_EQ(image.at(2, 1, 25), 2);
  // An X cell stores zero in the image even after a figure is typed next to it.
  EXPECT_EQ(image.at(2, 1, 26), 0);
  EXPECT_EQ(image.at(1, 14, 8), -3);
  Show(2);
  EXPECT_EQ(grid.Text(7, 47), "6");
  EXPECT_EQ(grid.Text(6, 47), "X");
  // The total spans both forms: 10 and -3 from form 1 plus 6 and 2 from form 2 give 15.
  EXPECT_EQ(book.SumCurrentReport(), 15);
}

// Only block 2 locks cells, and only in columns 1 to 6 from grid row 28 (data row 26) down. Column
// 7 and grid row 27 stay editable, as does every cell of blocks 0 and 1.
TEST(FormCells, OnlyFormTwosCellsWithoutFiguresAreLocked) {
  struct Case {
    int shownBlock, column, gridRow;
    bool editable;
  };
  const Case cases[] = {
      {2, 7, 32, true},  {2, 3, 32, false}, {2, 1, 28, false}, {2, 6, 47, false}, {2, 1, 27, true},
      {2, 3, 10, true},  {1, 3, 32, true},  {1, 1, 10, true},  {0, 3, 32, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsEditableCell(c.shownBlock, c.column, c.gridRow), c.editable)
        << c.shownBlock << ": " << c.column << "," << c.gridRow;
}

}  // namespace
}  // namespace brannoc
