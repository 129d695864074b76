// The grid's events driven as a user drives them: hints over cells, double-clicks,
// the button that empties the picked cells, and the cells drawn in fuchsia bold.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "statistics/app/form1.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;
using wb::SelectedCell;
using wb::SelectedCellList;

// Tests of the grid's mouse events in the window: hints over cells, double-click picking into
// selectedCellList with its list in RichEdit2, the Button3 that clears that list, and the fuchsia
// bold rows of table 1. Grid positions are (column, grid row), and data row = grid row - 2; the
// hint "Setir- 3" over grid row 5 shows this. The window starts in restricted mode, and
// LeaveRestrictedMode must run first before hints give totals or double-clicks pick. Drawing is
// checked two ways: from a grab of the viewport's pixels, and from the style that
// AdvStringGrid1GetCellColor returns.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class Form1GridEventsTest : public WindowTest {
 protected:
  Form1GridEventsTest() { clock.date = {2026, 10, 13}; }

  // A report of unit whose table 1 holds values in column c from data row 1 on.
  void WriteReport(int unit, int c, std::initializer_list<double> values, int firstRow = 1) const {
    auto image = std::make_unique<TervaloImage>();
    int r = firstRow;
    // Values go into consecutive data rows starting at firstRow, all in table 1.
    for (const double v : values) image->at(1, c, r++) = v;
    // A failed ASSERT here returns only from this helper, so the test goes on running.
    ASSERT_TRUE(image->WriteFile(FileOf(unit)));
  }

  TForm1& Start() {
    // The wide title column and the data cells all on screen.
    return WindowTest::Start(Until::Exposed, [](TForm1& f) { f.resize(1600, 1000); });
  }
  void LeaveRestrictedMode() { ASSERT_TRUE(Trigger("Shvixanalarhazrkiformadagstr1")); }

  std::string ListText() const { return form->RichEdit2->toPlainText().toStdString(); }
  // The list counts as shown only when both the text box and its button are visible.
  bool ListShown() const { return form->RichEdit2->isVisible() && form->Button3->isVisible(); }
};

TEST_F(Form1GridEventsTest, TheHintGivesRowAndColumnAndOutOfRestrictedModeTheTruncatedTotal) {
  WriteReport(kUnitA, 2, {1.5, 2.5, 3});
  TForm1& f = Start();
  EXPECT_EQ(HintOver(2, 5), "Setir- 3  , Sutun- 2");
  EXPECT_EQ(f.hoverCell().column, 2);
  EXPECT_EQ(f.hoverCell().row, 5);
  LeaveRestrictedMode();
  // The total adds each figure cut to a whole number, down to the hovered row: 1 + 2 + 3 = 6, not
  // the 7 of 1.5 + 2.5 + 3.
  EXPECT_EQ(HintOver(2, 5), "Setir- 3  , Sutun- 2  , Cemi - 6");
  EXPECT_EQ(HintOver(2, 3), "Setir- 1  , Sutun- 2  , Cemi - 1");
  EXPECT_EQ(HintOver(2, 2), "Setir- 0  , Sutun- 2  , Cemi - 0");  // the column numbers
  // A figure typed since is counted too.
  f.AdvStringGrid1->SetText(2, 6, "0.5");
  f.AdvStringGrid1->SetText(2, 7, "0.5");
  // Switching tables away and back rebuilds the view, and the hint below then counts the two typed
  // 0.5s, each cut to 0.
  f.MainMenu1->Trigger("N2E1");
  f.MainMenu1->Trigger("N1EM1");
  EXPECT_EQ(HintOver(2, 7), "Setir- 5  , Sutun- 2  , Cemi - 6");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1GridEventsTest, InRestrictedModeADoubleClickPicksNothing) {
  WriteReport(kUnitA, 2, {1});
  TForm1& f = Start();
  ASSERT_EQ(f.state().RestrictedMode, 1);
  EXPECT_FALSE(f.RichEdit2->isVisible());
  EXPECT_FALSE(f.Button3->isVisible());
  DoubleClick(2, 5);
  EXPECT_EQ(f.selectedCellList().Count(), 0);
  EXPECT_EQ(ListText(), "");
  EXPECT_FALSE(ListShown());
}

TEST_F(Form1GridEventsTest, PicksAreListedSurviveViewsAndUnitSwitchesAndCixisEmptiesThem) {
  WriteReport(kUnitA, 2, {1});
  TForm1& f = Start();
  LeaveRestrictedMode();
  EXPECT_EQ(f.Button3->text().toStdString(), "Çıxış");
  EXPECT_EQ(f.RichEdit2->geometry(), QRect(23, 127, 114, 361));
  EXPECT_EQ(f.Button3->geometry(), QRect(36, 451, 85, 25));

  DoubleClick(2, 5);
  DoubleClick(4, 6);
  EXPECT_TRUE(ListShown());
  // Each line reads data row, column and table. SelectedCell stores {table, row, column}, and
  // Entry is numbered from 1.
  EXPECT_EQ(ListText(), std::string("Sat 3, Sut 2, Cad 1") + "\n" + "Sat 4, Sut 4, Cad 1");
  ASSERT_EQ(f.selectedCellList().Count(), 2);
  EXPECT_EQ(f.selectedCellList().Entry(1), (SelectedCell{1, 3, 2}));
  EXPECT_EQ(f.selectedCellList().Entry(2), (SelectedCell{1, 4, 4}));

  f.MainMenu1->Trigger("N2E1");
  Choose(kUnitB);
  ASSERT_EQ(f.state().LoadedUnit, kUnitB);
  EXPECT_EQ(f.selectedCellList().Count(), 2);
  EXPECT_TRUE(ListShown());
  // Picks survive the table and unit switch. The same grid cell now records table 2.
  DoubleClick(2, 5);  // the same cell, now of Forma 2-E
  EXPECT_EQ(f.selectedCellList().Entry(3), (SelectedCell{2, 3, 2}));

  // The button empties the list and hides both the list box and itself. A later pick shows them
  // again.
  QTest::mouseClick(f.Button3, Qt::LeftButton);
  EXPECT_EQ(f.selectedCellList().Count(), 0);
  EXPECT_EQ(ListText(), "");
  EXPECT_FALSE(f.RichEdit2->isVisible());
  EXPECT_FALSE(f.Button3->isVisible());
  DoubleClick(3, 4);
  ASSERT_EQ(f.selectedCellList().Count(), 1);
  // Grid (3, 4) gives data row 2, column 3, on table 2, which is still shown.
  EXPECT_EQ(f.selectedCellList().Entry(1), (SelectedCell{2, 2, 3}));
  EXPECT_EQ(ListText(), "Sat 2, Sut 3, Cad 2");
  EXPECT_TRUE(ListShown());
}

TEST_F(Form1GridEventsTest, HeadersTheTitleColumnAndAFortiethPickAreRefused) {
  WriteReport(kUnitA, 2, {1});
  TForm1& f = Start();
  LeaveRestrictedMode();
  // Grid row 2 holds the column numbers, grid row 0 is a header and column 0 holds the row titles.
  // None of them can be picked.
  DoubleClick(2, 2);  // the column numbers
  DoubleClick(2, 0);
  DoubleClick(0, 5);  // a row title
  EXPECT_EQ(f.selectedCellList().Count(), 0);
  EXPECT_FALSE(ListShown());

  // Picks run through columns 1 to 4 and then move down a row. Pick i = 38 lands on column 3, grid
  // row 12, which is data row 10 and matches Entry(39).
  for (int i = 0; i < SelectedCellList::kCapacity; ++i) DoubleClick(1 + i % 4, 3 + i / 4);
  ASSERT_EQ(f.selectedCellList().Count(), 39);
  EXPECT_EQ(f.selectedCellList().Entry(39), (SelectedCell{1, 10, 3}));
  // The fortieth pick is refused: the count, the last entry and the last line of the list stay as
  // they were.
  DoubleClick(4, 12);
  EXPECT_EQ(f.selectedCellList().Count(), 39);
  EXPECT_EQ(f.selectedCellList().Entry(39), (SelectedCell{1, 10, 3}));
  EXPECT_EQ(f.RichEdit2->document()->blockCount(), 39);
  EXPECT_EQ(f.RichEdit2->document()->lastBlock().text().toStdString(), "Sat 10, Sut 3, Cad 1");
  EXPECT_TRUE(boxes.shown.empty());
}

// Pixels of grid cell (column, gridRow) as drawn: how many are fuchsia, how many
// carry ink of any colour.
struct CellInk {
  int fuchsia = 0;
  int ink = 0;
};

// Only the inside of the cell is scanned: one pixel is skipped at the top and left, and two at the
// bottom and right, so grid lines are left out. Fuchsia pixels also count as ink, since their
// green is below 200.
CellInk InkOf(const QImage& image, const QRect& cell) {
  CellInk result;
  for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y) {
    for (int x = cell.left() + 1; x < cell.right() - 1; ++x) {
      const QColor p = image.pixelColor(x, y);
      if (p.red() > 150 && p.blue() > 150 && p.green() < 100) ++result.fuchsia;
      if (p.red() < 200 || p.green() < 200 || p.blue() < 200) ++result.ink;
    }
  }
  return result;
}

TEST_F(Form1GridEventsTest, TableOneDrawsDataRowsNineAndTenInFuchsiaBold) {
  // 888 goes into column 1 at data rows 8, 9 and 10, which are grid rows 10, 11 and 12.
  WriteReport(kUnitA, 1, {888, 888, 888}, 8);
  TForm1& f = Start();
  ASSERT_EQ(f.state().CurrentTable, 1);
  f.AdvStringGrid1->SetCurrentCell(2, 12);  // scrolls the rows into view
  for (const int row : {10, 11, 12}) {
    const QRect cell = f.AdvStringGrid1->CellRect(1, row);
    // The grab below holds only what the viewport shows, so the three cells must lie fully inside
    // it.
    ASSERT_TRUE(Viewport()->rect().contains(cell)) << row;
  }
  QImage shot = Viewport()->grab().toImage();
  const CellInk plain = InkOf(shot, f.AdvStringGrid1->CellRect(1, 10));
  const CellInk row9 = InkOf(shot, f.AdvStringGrid1->CellRect(1, 11));
  const CellInk row10 = InkOf(shot, f.AdvStringGrid1->CellRect(1, 12));
  EXPECT_EQ(plain.fuchsia, 0);
  EXPECT_GT(plain.ink, 0);
  EXPECT_GT(row9.fuchsia, 0);
  EXPECT_GT(row10.fuchsia, 0);
  // The same 888 drawn bold covers more pixels than the plain row above it.
  EXPECT_GT(row9.ink, plain.ink);  // the same figure in bold strokes
  EXPECT_GT(InkOf(shot, f.AdvStringGrid1->CellRect(0, 11)).fuchsia, 0);  // its row title too
  const auto style = f.AdvStringGrid1GetCellColor(12, 5);
  ASSERT_TRUE(style.has_value());
  EXPECT_TRUE(style->bold);
  EXPECT_EQ(style->text, QColor(0xFF, 0x00, 0xFF));
  // Only the text colour and weight are set; the background is left alone.
  EXPECT_FALSE(style->background.isValid());

  // Forma 2-E: nothing is fuchsia.
  f.MainMenu1->Trigger("N2E1");
  ASSERT_EQ(f.state().CurrentTable, 2);
  shot = Viewport()->grab().toImage();
  // The whole viewport, less a one-pixel border, is searched for fuchsia.
  EXPECT_EQ(InkOf(shot, Viewport()->rect().adjusted(1, 1, -1, -1)).fuchsia, 0);
  EXPECT_FALSE(f.AdvStringGrid1GetCellColor(12, 5).has_value());
}

}  // namespace
}  // namespace tervalo
