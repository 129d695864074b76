/*
 * Builds the print pages of forms 1 and 2 and fills their grids from a BrannocImage. Each Make
 * function lays out a page: a named grid, labels and a drawn blank form of boxes and texts, built
 * by DrawForm and DrawRowTitles from a ViewLayout's headers, merges and row titles. The Fill
 * functions look the grids up by the names the Make functions gave them ("QRPGrid1", "QRPGrid2",
 * "QRPGrid3"), so a page must come from its Make function before it is filled. MemoName gives the
 * memo labels their names, and EmptyMemoLines blanks a range of lines in one.
 */
#include "complaints/app/complaint_pages.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "complaints/app/form1_output_texts.h"
#include "complaints/forms/form_layouts.h"
#include "workbench/core/cell_number.h"

namespace brannoc {
namespace {

using wb::gui::BlankForm;
using wb::gui::FormText;
using wb::gui::PrintFont;
using wb::gui::PrintGrid;
using wb::gui::PrintLabel;
using wb::gui::PrintPage;

constexpr int kUnitNameHeight = 19;
constexpr int kMemoHeight = 15;
constexpr int kMemoTop = 260;
constexpr int kMemoBoxHeight = 240;
// Left edges of the memo fields in page units; each memo is as wide as the gap to the next edge,
// e.g. memo 1 spans 460 - 390 = 70, and the last one takes kLastMemoWidth, ending at 1035 + 45 =
// 1080.
constexpr int kMemoLefts[kMemoCount] = {390, 460, 515, 555, 605, 650, 705, 750, 795, 845, 885, 945, 985, 1035};
constexpr int kLastMemoWidth = 45;
const QColor kNavy(0x00, 0x00, 0x80);

PrintFont FormsFont(std::string_view family, int height, bool bold) {
  return {std::string(family), height, bold, false, true};
}

// Tabs of the stored texts print as blanks.
std::string Printable(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\t', ' ');
  return out;
}

// The first header with this 1-based column and header row; the view points into the layout's own
// text.
std::optional<std::string_view> HeaderAt(const wb::ViewLayout& layout, int column, int row) {
  for (const HeaderText& h : layout.headers)
    if (h.column == column && h.row == row) return h.text;
  return std::nullopt;
}

// The columns a merge of header row 0 spans, to the grid's last data column.
int SpanOf(const MergeRange& m, int lastColumn) {
  // Example: a merge from column 3 with kToRightEdge on a 14-column grid spans 14 - 3 + 1 = 12
  // columns.
  return m.columns == kToRightEdge ? lastColumn - m.column + 1 : m.columns;
}

// Row titles left of the grid, from titleLeft on, for the form's data rows
// firstRow + 1 .. firstRow + the grid's rows, and a box for every cell of the grid.
void DrawRowTitles(BlankForm& form, const PrintGrid& grid, const wb::ViewLayout& layout, int titleLeft, int firstRow) {
  const PrintFont titleFont = FormsFont(kUnitNameFont, 10, false);
  for (int r = 0; r < grid.RowCount(); ++r) {
    const QRect first = grid.CellRect(0, r);
    // The title box runs from titleLeft to the grid's left edge, level with the row's first cell.
    const QRect title(titleLeft, first.top(), grid.Rect().left() - titleLeft, first.height());
    form.boxes.push_back(title);
    // firstRow shifts the index into rowTitles, so a second grid's titles can continue after the
    // first grid's; rows past the list get a box with no text.
    const std::size_t index = static_cast<std::size_t>(firstRow + r);
    if (index < layout.rowTitles.size())
      form.texts.push_back({title.adjusted(3, 0, -2, 0), titleFont, Printable(layout.rowTitles[index]),
                            Qt::AlignLeft | Qt::AlignVCenter});
    for (int c = 0; c < grid.ColumnCount(); ++c) form.boxes.push_back(grid.CellRect(c, r));
  }
}

// The drawn blank form of one form around its grid: the heads in two levels from
// headTop down to a row of column numbers right above the grid (a head merged over
// both header rows fills both levels; a group head of row 0 lies over the heads of
// row 1 below it), a box for every cell and the row titles from titleLeft on.
void DrawForm(BlankForm& form, const PrintGrid& grid, const wb::ViewLayout& layout, int titleLeft, int headTop,
              int numberHeight) {
  const QRect outer = grid.Rect();
  // The number row sits right above the grid, and middle splits the head area into two levels; for
  // form 1 (grid top 262, numbers 18 high, headTop 110) numberTop is 244 and middle is 110 + 134 /
  // 2 = 177.
  const int numberTop = outer.top() - numberHeight;
  const int middle = headTop + (numberTop - headTop) / 2;
  const PrintFont headFont = FormsFont(kUnitNameFont, 10, true);
  const PrintFont numberFont{"Arial", 9, false, false, false};
  const int lastColumn = grid.ColumnCount();

  // The corner box above the row titles, from headTop down to the grid's top.
  form.boxes.push_back(QRect(titleLeft, headTop, outer.left() - titleLeft, outer.top() - headTop));
  // One slot more than the columns, so 1-based column numbers index it directly.
  std::vector<bool> underGroup(static_cast<std::size_t>(lastColumn) + 1, false);
  for (const MergeRange& m : layout.merges) {
    // Only one-row merges on header row 0 make group heads; a head merged over both rows is drawn
    // at full height by the loop below.
    if (m.row != 0 || m.rows != 1 || m.column < 1) continue;
    const int span = SpanOf(m, lastColumn);
    const QRect first = grid.CellRect(m.column - 1, 0);
    // The group's last column is clamped to the grid's last column.
    const QRect last = grid.CellRect(std::min(m.column + span - 1, lastColumn) - 1, 0);
    const QRect group(first.left(), headTop, last.right() - first.left() + 1, middle - headTop);
    form.boxes.push_back(group);
    if (const auto text = HeaderAt(layout, m.column, 0))
      form.texts.push_back({group.adjusted(2, 1, -2, -1), headFont, Printable(*text), Qt::AlignCenter});
    for (int c = m.column; c < m.column + span && c <= lastColumn; ++c) underGroup[static_cast<std::size_t>(c)] = true;
  }
  for (int c = 1; c <= lastColumn; ++c) {
    const QRect cell = grid.CellRect(c - 1, 0);
    const bool lower = underGroup[static_cast<std::size_t>(c)];
    // A column under a group gets the lower level and header row 1's text; any other column gets
    // the full height and row 0's text.
    const int top = lower ? middle : headTop;
    const QRect head(cell.left(), top, cell.width(), numberTop - top);
    const QRect number(cell.left(), numberTop, cell.width(), numberHeight);
    form.boxes.push_back(head);
    form.boxes.push_back(number);
    if (const auto text = HeaderAt(layout, c, lower ? 1 : 0))
      form.texts.push_back({head.adjusted(1, 1, -1, -1), headFont, Printable(*text), Qt::AlignCenter});
    form.texts.push_back({number, numberFont, std::to_string(c), Qt::AlignCenter});
  }
  DrawRowTitles(form, grid, layout, titleLeft, 0);
}

}  // namespace

PrintPage MakeForm1Page() {
  PrintPage page("QuickRep2", QRect(19, 38, 1085, 715), wb::gui::PageOrientation::Landscape);
  page.Image().name = "QRImage2";
  page.Image().rect = QRect(-19, -40, 1108, 611);

  page.AddLabel({"QRLabel2", QPoint(24, 16), std::nullopt, false, FormsFont(kUnitNameFont, kUnitNameHeight, true),
                 "QRLabel2"});

  // The 14 column widths sum to 697 and the 8 row heights to 239, exactly the grid rectangle's
  // size.
  PrintGrid& grid = page.AddGrid(PrintGrid("QRPGrid1", QRect(379, 262, 697, 239),
                                           {75, 50, 50, 41, 53, 50, 45, 48, 48, 40, 55, 49, 45, 48},
                                           {31, 30, 30, 30, 29, 29, 30, 30}));
  grid.lines = wb::gui::GridLine::Dot;
  grid.lineColour = kNavy;
  grid.cellBrush = Qt::VerPattern;

  // The memo fields over the figure columns; each reaches the next one's left edge.
  for (int k = 1; k <= kMemoCount; ++k) {
    const int left = kMemoLefts[k - 1];
    const int width = k < kMemoCount ? kMemoLefts[k] - left : kLastMemoWidth;
    // The caption is the memo's name followed by kMemoLines - 1 line breaks, so it holds
    // kMemoLines lines with the name on the first.
    std::string lines = MemoName(k);
    for (int line = 1; line < kMemoLines; ++line) lines += '\n';
    page.AddLabel({MemoName(k), QPoint(left, kMemoTop), QSize(width, kMemoBoxHeight), true,
                   FormsFont(kMemoFont, kMemoHeight, false), lines});
  }

  BlankForm& form = page.Image().drawn;
  form.texts.push_back({QRect(380, 40, 600, 40), FormsFont(kUnitNameFont, 16, true), Printable(kForm1Layout.title),
                        Qt::AlignCenter});
  DrawForm(form, grid, kForm1Layout, 10, 110, 18);
  return page;
}

PrintPage MakeForm2Page() {
  PrintPage page("QuickRep1", QRect(38, 38, 718, 1055));
  page.Image().name = "QRImage1";
  page.Image().rect = QRect(-40, -40, 785, 1080);

  page.AddLabel({"QRLabel1", QPoint(10, 10), std::nullopt, false, FormsFont(kUnitNameFont, kUnitNameHeight, true),
                 "QRLabel1"});

  // The 25th row takes what the grid's height leaves.
  PrintGrid& grid = page.AddGrid(PrintGrid("QRPGrid2", QRect(330, 127, 386, 499), {74, 57, 47, 47, 47, 47, 67},
                                           {19, 19, 19, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
                                            19, 19, 19, 20, 20, 22, 24, 19}));
  grid.lines = wb::gui::GridLine::Dot;
  // Form 2's one-figure rows, under the last column; the 20th row takes what is left.
  PrintGrid& oneFigure = page.AddGrid(PrintGrid("QRPGrid3", QRect(651, 632, 65, 401), {65},
                                                {20, 21, 21, 20, 20, 19, 20, 20, 20, 20, 22, 20, 20, 20, 20, 19, 20,
                                                 19, 20, 20}));
  oneFigure.lines = wb::gui::GridLine::Dot;

  BlankForm& form = page.Image().drawn;
  form.texts.push_back({QRect(330, 8, 386, 30), FormsFont(kUnitNameFont, 14, true), Printable(kForm2Layout.title),
                        Qt::AlignCenter});
  DrawForm(form, grid, kForm2Layout, 10, 45, 18);
  // Titles of the one-figure rows continue in rowTitles after the main grid's kForm2GridRows rows.
  DrawRowTitles(form, oneFigure, kForm2Layout, 10, kForm2GridRows);
  return page;
}

// k is 1-based, matching the labels MakeForm1Page creates.
std::string MemoName(int k) { return "QQ" + std::to_string(k); }

void EmptyMemoLines(PrintLabel& memo, int first, int last) {
  std::vector<std::string> lines;
  // Splitting on '\n' gives one entry per line; an empty caption gives one empty line, and a
  // trailing break gives an empty last line.
  for (std::string::size_type start = 0;;) {
    const std::string::size_type end = memo.caption.find('\n', start);
    lines.push_back(memo.caption.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A caption with too few lines is grown to last + 1 lines, so clearing past its end adds empty
  // lines; e.g. "QQ3\n\n" with first 0 and last 4 becomes four breaks.
  if (static_cast<int>(lines.size()) <= last) lines.resize(static_cast<std::size_t>(last) + 1);
  // A negative first is clamped to 0; a last below first clears nothing.
  for (int i = std::max(first, 0); i <= last; ++i) lines[static_cast<std::size_t>(i)].clear();
  memo.caption.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) memo.caption += '\n';
    memo.caption += lines[i];
  }
}

void FillForm1Grid(PrintPage& page, const BrannocImage& image) {
  PrintGrid& grid = page.Grid("QRPGrid1");
  for (int c = 1; c <= kForm1GridColumns; ++c)
    for (int r = 1; r <= kForm1GridRows; ++r)
      grid.SetCell(c - 1, r - 1, wb::FormatWholeCell(image.at(kForm1Block, c, r)));
}

void FillForm2Grids(PrintPage& page, const BrannocImage& image) {
  PrintGrid& grid = page.Grid("QRPGrid2");
  for (int c = 1; c <= kForm2GridColumns; ++c)
    for (int r = 1; r <= kForm2GridRows; ++r)
      grid.SetCell(c - 1, r - 1, wb::FormatWholeCell(image.at(kForm2Block, c, r)));
  PrintGrid& oneFigure = page.Grid("QRPGrid3");
  for (int k = 1; k <= kForm2OneFigureRows; ++k)
    oneFigure.SetCell(0, k - 1, wb::FormatWholeCell(image.at(kForm2Block, kForm2GridColumns, kForm2GridRows + k)));
}

}  // namespace brannoc
