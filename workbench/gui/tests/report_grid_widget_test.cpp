#include "workbench/gui/report_grid_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "small_grid_test.h"
#include "testing/shown_cells.h"

namespace wb::gui {
namespace {

class ReportGridWidgetTest : public SmallGridTest {
 protected:
  void SetUp() override {
    ShapeGrid();
    grid.SetEditedCallback([this](int column, int row) { edited.emplace_back(column, row); });
    ShowGrid();
  }

  // Keys go where a user's keys go: to the widget that has the focus.
  void Type(const char* keys) {
    for (const char* k = keys; *k != '\0'; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
  }
  void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  QPoint Centre(int column, int row) const { return grid.CellRect(column, row).center(); }

  std::vector<std::pair<int, int>> edited;
};

TEST_F(ReportGridWidgetTest, StoreKeepsEveryCellThroughAReshape) {
  grid.SetText(5, 8, "7,5");
  grid.SetText(35, 67, "last");
  grid.SetText(0, 0, "  ");
  grid.SetColumnCount(3);
  grid.SetRowCount(5);
  EXPECT_EQ(grid.Text(5, 8), "7,5");
  EXPECT_EQ(grid.Text(35, 67), "last");
  grid.SetColumnCount(6);
  grid.SetRowCount(10);
  EXPECT_EQ(grid.ShownText(5, 8), "7,5");
  EXPECT_EQ(grid.Text(0, 0), "  ");

  // Outside the store nothing is kept, and asking is harmless.
  grid.SetText(36, 0, "x");
  grid.SetText(-1, 3, "x");
  EXPECT_EQ(grid.Text(36, 0), "");
  EXPECT_EQ(grid.Text(0, 68), "");
  grid.SetColumnCount(100);
  grid.SetRowCount(1);
  EXPECT_EQ(grid.ColumnCount(), kStoreColumns);
  EXPECT_EQ(grid.RowCount(), ReportGridWidget::kFixedRows + 1);
}

TEST_F(ReportGridWidgetTest, TypedFiguresReachTheStoreWhileTheEditorIsOpen) {
  grid.SetText(2, 4, "99");
  grid.SetCurrentCell(2, 4);
  Type("12,5");
  // Typing replaced the old figure, as in a spreadsheet; nobody committed anything.
  ASSERT_TRUE(grid.IsEditing());
  EXPECT_NE(QApplication::focusWidget(), &grid);
  EXPECT_EQ(grid.Text(2, 4), "12,5");
  ASSERT_FALSE(edited.empty());
  EXPECT_EQ(edited.back(), std::make_pair(2, 4));

  Press(Qt::Key_Return);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(2, 5));
  Type("3");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid.Text(2, 5), "3");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(3, 5));
  Type("4");
  Press(Qt::Key_Up);
  EXPECT_EQ(grid.Text(3, 5), "4");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(3, 4));

  // Tab from the last column goes on in the next row.
  grid.SetCurrentCell(5, 6);
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 7));
}

TEST_F(ReportGridWidgetTest, CommitPendingEditClosesTheEditorAndKeepsTheFigure) {
  Type("42");
  ASSERT_TRUE(grid.IsEditing());
  grid.CommitPendingEdit();
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(1, 3), "42");
  EXPECT_EQ(QApplication::focusWidget(), &grid);

  // F2 opens the figure for changing; Esc gives back the figure from before.
  Press(Qt::Key_F2);
  Type("7");
  EXPECT_EQ(grid.Text(1, 3), "427");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(1, 3), "42");

  // A reshape or a disabled grid closes an open editor without losing the figure.
  Type("8");
  grid.SetColumnWidth(3, 80);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(1, 3), "8");
  Type("9");
  grid.SetEnabled(false);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(1, 3), "9");
}

TEST_F(ReportGridWidgetTest, AMergedRangeShowsItsTopLeftText) {
  grid.SetText(1, 0, "Прок");
  grid.SetText(2, 0, "own");
  grid.SetText(2, 1, "own too");
  grid.Merge(1, 0, 2, 2);
  EXPECT_EQ(grid.ShownText(2, 1), "Prok");
  EXPECT_EQ(grid.ShownText(1, 0), "Prok");
  EXPECT_EQ(grid.CellRect(2, 1), grid.CellRect(1, 0));
  EXPECT_EQ(grid.CellRect(1, 0).size(), QSize(120, 44));

  // A later merge with the same top-left cell replaces the earlier one.
  grid.Merge(0, 0, 1, 2);
  grid.Merge(0, 0, 1, 3);
  EXPECT_EQ(grid.CellRect(0, 2).height(), 66);

  grid.SplitAllMerges();
  EXPECT_EQ(grid.ShownText(2, 0), "own");
  EXPECT_EQ(grid.CellRect(1, 0).size(), QSize(60, 22));
  EXPECT_EQ(grid.Text(2, 1), "own too");
}

TEST_F(ReportGridWidgetTest, CyrillicTextsAreShownAsNationalLettersAndStoredAsGiven) {
  grid.SetText(0, 3, "1. Щесабат дюврцнцн яввялиня галыг ");
  EXPECT_EQ(grid.ShownText(0, 3), "1. Hesabat dövrünün əvvəlinə qalıq ");
  EXPECT_EQ(grid.Text(0, 3), "1. Щесабат дюврцнцн яввялиня галыг ");
}

TEST_F(ReportGridWidgetTest, SizeCommandsNeverGoBelowTheFloor) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  for (const Case& c : {Case{1350, 630, 1350, 630}, Case{0, 0, 200, 120}, Case{-250, -70, 200, 120},
                        Case{199, 121, 200, 121}}) {
    grid.SetWidth(c.width);
    grid.SetHeight(c.height);
    EXPECT_EQ(grid.size(), QSize(c.expectedWidth, c.expectedHeight)) << c.width << " x " << c.height;
  }
}

TEST_F(ReportGridWidgetTest, ADisabledGridTakesNoTyping) {
  grid.SetText(1, 3, "3");
  grid.SetEnabled(false);
  EXPECT_FALSE(grid.IsEnabled());
  QTest::keyClick(&grid, '8');
  QTest::keyClick(&grid, Qt::Key_Delete);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(1, 3));
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(1, 3), "3");
  EXPECT_TRUE(edited.empty());

  grid.SetEnabled(true);
  grid.setFocus();
  Type("8");
  EXPECT_EQ(grid.Text(1, 3), "8");
}

// Tab and Shift+Tab (as X11 gives it) lead out of a disabled grid that has the focus
// to the controls before and after it; in an enabled grid they move between cells.
TEST(ReportGridWidgetFocusTest, TabAndShiftTabLeadOutOfADisabledGrid) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit;
  auto* grid = new ReportGridWidget;
  auto* after = new QLineEdit;
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
    layout->addWidget(w);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->CurrentCell(), std::make_pair(2, ReportGridWidget::kFixedRows));

  grid->SetEnabled(false);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
  // A disabled grid is no Tab stop itself.
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  EXPECT_EQ(grid->CurrentCell(), std::make_pair(2, ReportGridWidget::kFixedRows));
}

TEST_F(ReportGridWidgetTest, HeaderAndTitleCellsAreNotEditable) {
  grid.SetText(2, 1, "head");
  grid.SetText(0, 5, "title");
  std::vector<std::pair<int, int>> doubleClicked;
  grid.SetDoubleClickCallback([&](int column, int row) { doubleClicked.emplace_back(column, row); });

  // The current cell never sits on a fixed cell, so typing always lands in data.
  grid.SetCurrentCell(1, 1);
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
  grid.SetCurrentCell(0, 5);
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 5));

  for (auto [column, row] : {std::pair{2, 1}, std::pair{0, 5}}) {
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(column, row));
    EXPECT_FALSE(grid.IsEditing()) << column << "," << row;
    EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 5));
  }
  EXPECT_EQ(doubleClicked, (std::vector<std::pair<int, int>>{{2, 1}, {0, 5}}));
  Type("6");
  EXPECT_EQ(grid.Text(2, 1), "head");
  EXPECT_EQ(grid.Text(0, 5), "title");
  EXPECT_EQ(grid.Text(1, 5), "6");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 5}}));

  // A locked data cell is not editable either.
  grid.CommitPendingEdit();
  grid.SetEditableCallback([](int column, int) { return column != 2; });
  grid.SetCurrentCell(2, 6);
  Type("5");
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Text(2, 6), "");

  // A double-click on a data cell opens its figure.
  grid.SetText(3, 6, "12");
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 6));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(doubleClicked.back(), std::make_pair(3, 6));
}

TEST_F(ReportGridWidgetTest, HeaderRowsAndTitleColumnStayWhileDataScrolls) {
  grid.SetRowHeights(22, 60);
  grid.SetDefaultColumnWidth(150);
  grid.SetColumnWidth(0, 120);
  const QRect header = grid.CellRect(2, 1);
  const QRect title = grid.CellRect(0, 4);
  ASSERT_GT(grid.verticalScrollBar()->maximum(), 0);
  ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);

  // Moving to the far corner scrolls it into view; the fixed cells keep their place.
  grid.SetCurrentCell(5, 9);
  const QRect corner = grid.CellRect(5, 9);
  EXPECT_TRUE(grid.viewport()->rect().contains(corner)) << corner.x() << "," << corner.y();
  EXPECT_EQ(grid.CellRect(2, 1).y(), header.y());
  EXPECT_LT(grid.CellRect(2, 1).x(), header.x());
  EXPECT_EQ(grid.CellRect(0, 4).x(), title.x());
  EXPECT_LT(grid.CellRect(0, 4).y(), title.y());
  // A point over the header band is a header cell even though data rows lie under it.
  EXPECT_EQ(grid.CellAt(QPoint(grid.CellRect(5, 1).center())), std::make_pair(5, 1));
  EXPECT_EQ(grid.CellAt(QPoint(10, 10)), std::make_pair(0, 0));
}

TEST_F(ReportGridWidgetTest, AutoSizeGivesEachRowTheHeightOfItsWrappedTexts) {
  grid.SetText(0, 4, "a title long enough to wrap over several lines of a narrow column");
  grid.SetText(0, 5, "short");
  grid.AutoSizeRows();
  const int oneLine = grid.RowHeight(5);
  EXPECT_EQ(grid.RowHeight(6), oneLine);  // an empty row
  EXPECT_GE(grid.RowHeight(4), 3 * (oneLine - 6));
  EXPECT_LT(oneLine, 22);  // no extra space beyond the text

  // A text over merged rows needs the rows together, not the first alone.
  grid.SetText(1, 0, "header text over three rows that wraps in its narrow column");
  grid.Merge(1, 0, 1, 3);
  grid.AutoSizeRows();
  EXPECT_EQ(grid.RowHeight(0), grid.RowHeight(1));
  EXPECT_GE(grid.RowHeight(0) + grid.RowHeight(1) + grid.RowHeight(2), 4 * (oneLine - 6));

  // At a width that holds the whole title, its row is one line high again.
  grid.SetColumnWidth(0, 2000);
  grid.AutoSizeRows();
  EXPECT_EQ(grid.RowHeight(4), oneLine);
}

// Heights measured once are remembered: a grid that has shown other texts, widths,
// weights and header sizes before gives every row the height a grid new to them gives it.
TEST_F(ReportGridWidgetTest, RowsSizedAgainGetTheHeightsOfAFreshGrid) {
  struct Step {
    bool bold;
    int titleWidth;
    const char* title;
    int height;  // the lower height draws the header rows smaller
  };
  const auto shape = [](ReportGridWidget& g, const Step& step) {
    g.SetDefaultColumnWidth(60);
    g.SetColumnCount(6);
    g.SetRowCount(10);
    g.SetWidth(500);
    g.SetHeight(step.height);
    g.SetColumnWidth(0, step.titleWidth);
    g.SetRowHeights(22, 22);
    g.SetText(0, 4, step.title);
    g.SetText(2, 5, "12345678901234567890");
    g.SetText(1, 0, "header text over three rows that wraps in its narrow column");
    g.Merge(1, 0, 1, 3);
    g.SetStyleCallback([bold = step.bold](int column, int row) -> std::optional<CellStyle> {
      if (bold && column == 2 && row == 5) return CellStyle{QColor(), QColor(), true};
      return std::nullopt;
    });
  };
  const char* longTitle = "a title long enough to wrap over several lines of a narrow column";
  std::vector<int> headerHeights;
  for (const Step step : {Step{false, 120, longTitle, 300}, Step{true, 120, longTitle, 300},
                          Step{false, 60, "short", 300}, Step{false, 120, longTitle, 600},
                          Step{true, 400, longTitle, 300}, Step{false, 120, longTitle, 600},
                          Step{false, 120, longTitle, 300}}) {
    shape(grid, step);
    grid.AutoSizeRows();
    ReportGridWidget fresh;
    shape(fresh, step);
    fresh.AutoSizeRows();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(grid.RowHeight(r), fresh.RowHeight(r)) << step.title << " row " << r;
    headerHeights.push_back(grid.RowHeight(2));
  }
  EXPECT_LT(headerHeights[0], headerHeights[3]) << "the lower grid draws its header smaller";
}

// A header word measured at one width is made smaller, then condensed, at narrower
// ones and regains its size when the column widens again, as in a grid new to it.
TEST_F(ReportGridWidgetTest, HeaderWordsShownAgainGetTheFontOfAFreshGrid) {
  const auto shape = [](ReportGridWidget& g, int width) {
    g.SetDefaultColumnWidth(60);
    g.SetColumnCount(6);
    g.SetRowCount(10);
    g.SetColumnWidth(2, width);
    g.SetText(2, 1, "Consolidation");
    g.SetText(0, 4, "Consolidation of the units");
  };
  std::vector<int> pixels;
  for (const int width : {200, 80, 72, 68, 40, 200, 40}) {
    shape(grid, width);
    grid.AutoSizeRows();
    ReportGridWidget fresh;
    shape(fresh, width);
    fresh.AutoSizeRows();
    for (const auto& [column, row] : {std::pair{2, 1}, std::pair{0, 4}}) {
      EXPECT_EQ(grid.ShownFont(column, row), fresh.ShownFont(column, row)) << width << " " << column << "," << row;
      EXPECT_EQ(grid.RowHeight(row), fresh.RowHeight(row)) << width << " row " << row;
    }
    pixels.push_back(grid.ShownFont(2, 1).pixelSize());
  }
  EXPECT_GT(pixels[0], pixels[1]);
  EXPECT_EQ(pixels[4], 8);
  EXPECT_EQ(grid.ShownFont(2, 1).stretch(), 85) << "condensed at the smallest size";
}

// A header text is drawn whole at the largest size its cell lets it have: a word led by
// a blank is made small enough for the blank too, and a text in rows that a taller
// neighbour heightens is drawn larger than the header rows were sized in.
TEST_F(ReportGridWidgetTest, HeaderTextsAreDrawnWholeAtTheLargestSizeTheirCellsLet) {
  grid.SetText(3, 2, "3");
  const QFont full = grid.ShownFont(3, 2);
  const QFontMetrics metrics(full);
  const int wordWidth = metrics.boundingRect(QRect(0, 0, 1000, 100), Qt::AlignLeft, "Consolidation").width();
  grid.SetColumnWidth(2, wordWidth + 7);  // the word alone fills its cell's text area
  grid.SetText(1, 0, "a header text over two rows that wraps in its narrow column");
  grid.SetText(2, 0, " Consolidation");
  grid.SetText(3, 0, "Short");
  for (const int column : {1, 2, 3}) grid.Merge(column, 0, 1, 2);
  grid.SetHeight(600);
  grid.AutoSizeRows();
  EXPECT_EQ(testing_fakes::CutFixedTexts(grid), std::vector<std::string>{});
  EXPECT_EQ(testing_fakes::OvershrunkFixedTexts(grid), std::vector<std::string>{});
  int height = 2 * grid.frameWidth();
  for (int r = 0; r < 10; ++r) height += grid.RowHeight(r);
  grid.SetHeight(height - 1);  // one pixel too low for the header at the grid's own size
  grid.AutoSizeRows();
  ASSERT_TRUE(testing_fakes::AllRowsShow(grid));
  EXPECT_EQ(testing_fakes::CutFixedTexts(grid), std::vector<std::string>{});
  EXPECT_EQ(testing_fakes::OvershrunkFixedTexts(grid), std::vector<std::string>{});
  EXPECT_LT(grid.ShownFont(2, 0).pixelSize(), full.pixelSize()) << "the blank takes room too";
  EXPECT_LT(grid.ShownFont(3, 2).pixelSize(), full.pixelSize()) << "the header rows are sized smaller";
  EXPECT_EQ(grid.ShownFont(3, 0).pixelSize(), full.pixelSize()) << "the short text has room for the full size";
}

// Texts set one after another are drawn together, and a text set after that drawing
// is drawn again, whether the grid was drawn, hidden or held from drawing meanwhile.
TEST_F(ReportGridWidgetTest, EveryTextSetIsDrawnByTheNextTurnOfTheEventLoop) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  grid.viewport()->installEventFilter(&counter);
  QApplication::processEvents();
  const auto hide = [this] { grid.hide(); };
  const auto show = [this] { grid.show(); };
  const auto hold = [this] { grid.viewport()->setUpdatesEnabled(false); };
  const auto release = [this] { grid.viewport()->setUpdatesEnabled(true); };
  const auto none = [] {};
  const std::function<void()> before[] = {none, hide, hold, none};
  const std::function<void()> after[] = {none, show, release, none};
  for (int step = 0; step < 4; ++step) {
    before[step]();
    grid.SetText(1, 3, std::to_string(step));
    after[step]();
    QApplication::processEvents();
    const int painted = counter.paints;
    grid.SetText(2, 3, std::to_string(step));
    grid.SetText(3, 3, std::to_string(step));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, painted) << step;
  }
}

TEST_F(ReportGridWidgetTest, StyleAndHintCallbacksReachTheScreen) {
  grid.SetStyleCallback([](int column, int row) -> std::optional<CellStyle> {
    if (column == 2 && row == 4) return CellStyle{QColor(Qt::magenta), QColor(Qt::red), true};
    return std::nullopt;
  });
  grid.SetHintCallback([](int column, int row) {
    return row < 3 ? QString() : QStringLiteral("Setir- %1  , Sutun- %2").arg(row - 2).arg(column);
  });
  const QImage image = grid.viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(Centre(2, 4)), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(Centre(2, 5)), QColor(Qt::red));

  const QPoint point = Centre(3, 6);
  QHelpEvent help(QEvent::ToolTip, point, grid.viewport()->mapToGlobal(point));
  QApplication::sendEvent(grid.viewport(), &help);
  EXPECT_EQ(QToolTip::text(), "Setir- 4  , Sutun- 3");
  QToolTip::hideText();
}

}  // namespace
}  // namespace wb::gui
