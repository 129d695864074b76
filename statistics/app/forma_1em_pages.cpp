/*
 * Builds the two Forma 1-EM print pages and fills a page's grid from the report image. Each page
 * is built in the same way. Labels sit at fixed positions. One PrintGrid gets explicit column
 * widths and row heights. The table's blank form is then drawn into the page image's BlankForm
 * from that grid's own cell rectangles, so boxes and grid cells line up. Because of this, AddGrid
 * must come before DrawTable. Titles, column heads, column numbers and row titles come from the
 * table's ViewLayout, found by table number. Without a layout, only the boxes are drawn.
 */
#include "statistics/app/forma_1em_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "statistics/app/forma_1em_print_texts.h"
#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

using wb::gui::BlankForm;
using wb::gui::FormText;
using wb::gui::PrintFont;
using wb::gui::PrintGrid;
using wb::gui::PrintLabel;
using wb::gui::PrintPage;

// The fields after the family are height, bold and italic. Forms-font text is never italic, and
// the fifth field is true only here; Font always passes false.
PrintFont FormsFont(int height, bool bold) { return {std::string(kFormsFont), height, bold, false, true}; }
PrintFont Font(std::string_view family, int height, bool bold, bool italic) {
  return {std::string(family), height, bold, italic, false};
}

// The label has no size of its own (std::nullopt) and its flag is false. Page 1's QRLabel1 is the
// only label given a QSize and true.
PrintLabel GrowingLabel(std::string_view name, int left, int top, PrintFont font, std::string_view caption) {
  return {std::string(name), QPoint(left, top), std::nullopt, false, std::move(font), std::string(caption)};
}

// Matches only heads of row 0. The column is 1-based, as in the layout, and the first match wins.
// A column without a head gets the empty string, so its box is drawn empty.
std::string HeadText(const ViewLayout& layout, int column) {
  for (const HeaderText& h : layout.headers)
    if (h.column == column && h.row == 0) return std::string(h.text);
  return {};
}

// Tabs of the stored texts print as blanks.
std::string Printable(std::string_view text) {
  // The text is copied, so the stored layout text stays untouched.
  std::string out(text);
  std::replace(out.begin(), out.end(), '\t', ' ');
  return out;
}

// The drawn blank form of one table around its grid: a box for every cell, the row
// titles left of the grid from titleLeft on, the column heads from headTop down to
// the row of column numbers right above the grid.
void DrawTable(BlankForm& form, const PrintGrid& grid, int table, int titleLeft, int headTop, int numberHeight) {
  // A null layout is allowed. The boxes are still drawn, but every text is skipped.
  const ViewLayout* layout = FindViewLayout(table);
  const QRect outer = grid.Rect();
  // The column-number row sits directly on the grid. On page 2, the grid top is 288 and
  // numberHeight is 20, so numbers span 268..288 and heads span 222..268.
  const int numberTop = outer.top() - numberHeight;
  const PrintFont headFont = FormsFont(9, true);
  const PrintFont titleFont = FormsFont(9, false);
  const PrintFont numberFont = Font("Arial", 9, false, false);

  // The corner box above the row titles. It is as wide as the title column and as tall as heads
  // plus numbers together; on page 2 it is QRect(0, 222, 252, 66).
  form.boxes.push_back(QRect(titleLeft, headTop, outer.left() - titleLeft, outer.top() - headTop));
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    const QRect first = grid.CellRect(c, 0);
    // Each head takes the x and width of its column's first cell, so a change in grid widths moves
    // the drawn heads with it.
    const QRect head(first.left(), headTop, first.width(), numberTop - headTop);
    const QRect number(first.left(), numberTop, first.width(), numberHeight);
    form.boxes.push_back(head);
    form.boxes.push_back(number);
    if (layout == nullptr) continue;
    // Columns are 0-based in the grid but 1-based in the layout, hence c + 1. The 1-pixel inset
    // keeps the text off the box lines.
    form.texts.push_back({head.adjusted(1, 1, -1, -1), headFont, Printable(HeadText(*layout, c + 1)), Qt::AlignCenter});
    form.texts.push_back({number, numberFont, ColumnLabel(*layout, c + 1), Qt::AlignCenter});
  }
  for (int r = 0; r < grid.RowCount(); ++r) {
    const QRect first = grid.CellRect(0, r);
    // The row-title box runs from titleLeft to the grid's left edge, at the row's own top and
    // height.
    const QRect title(titleLeft, first.top(), outer.left() - titleLeft, first.height());
    form.boxes.push_back(title);
    // Rows beyond the layout's rowTitles get a box but no text.
    if (layout != nullptr && r < static_cast<int>(layout->rowTitles.size()))
      form.texts.push_back({title.adjusted(3, 0, -2, 0), titleFont,
                            Printable(layout->rowTitles[static_cast<std::size_t>(r)]),
                            Qt::AlignLeft | Qt::AlignVCenter});
    // Each grid cell also gets a box of its own, drawn under the grid's own lines.
    for (int c = 0; c < grid.ColumnCount(); ++c) form.boxes.push_back(grid.CellRect(c, r));
  }
}

void DrawTitle(BlankForm& form, int table, QRect rect, int height) {
  // A table without a layout gets no title.
  if (const ViewLayout* layout = FindViewLayout(table))
    form.texts.push_back({rect, FormsFont(height, true), Printable(layout->title), Qt::AlignCenter});
}

}  // namespace

PrintPage MakeForma1EMPage1() {
  PrintPage page("QuickRep1", QRect(38, 38, 737, 1052));
  page.Image().name = "QRImage1";
  page.Image().rect = QRect(-8, -13, 745, 1053);

  // The only label with a fixed size and the flag set.
  page.AddLabel({"QRLabel1", QPoint(0, 36), QSize(354, 97), true, FormsFont(17, true), std::string(kPage1QRLabel1Caption)});
  const PrintFont machineFont = Font("Times New Roman", 11, true, true);
  page.AddLabel(GrowingLabel("QRLabel7", 0, 118, machineFont, kPage1QRLabel7Caption));
  page.AddLabel(GrowingLabel("QRLabel8", 0, 145, machineFont, kPage1QRLabel8Caption));
  page.AddLabel(GrowingLabel("QRLabel9", 0, 168, machineFont, kPage1QRLabel9Caption));
  page.AddLabel(GrowingLabel("QRLabel10", 0, 188, Font("Arial", 11, true, true), kPage1QRLabel10Caption));
  page.AddLabel(GrowingLabel("QRLabel2", 322, 186, FormsFont(16, true), kPage1QRLabel2Caption));
  page.AddLabel(GrowingLabel("QRLabel6", 390, 188, Font("Arial", 13, true, false), kPage1QRLabel6Caption));
  page.AddLabel(GrowingLabel("QRLabel5", 35, 1035, Font("Times New Roman", 8, true, false), kOrganisationWebSite));

  // Ten widths and thirty heights, matching kPage1Columns and kPage1Rows. The heights add up to
  // the grid's 607.
  PrintGrid& grid = page.AddGrid(PrintGrid("QRPGrid1", QRect(340, 360, 381, 607),
                                           {36, 38, 36, 37, 38, 38, 37, 37, 39, 37},
                                           {16, 20, 20, 19, 19, 27, 19, 19, 19, 19, 19, 19, 18, 18, 18,
                                            18, 19, 19, 25, 19, 19, 25, 25, 27, 19, 19, 27, 19, 19, 19}));
  // The outer frame is dash-dot and the inner lines are dotted.
  grid.frame = wb::gui::GridLine::DashDot;
  grid.lines = wb::gui::GridLine::Dot;

  // The blank form belongs to the page image, so it prints with the page.
  BlankForm& form = page.Image().drawn;
  DrawTitle(form, kPage1Table, QRect(370, 24, 360, 110), 14);
  form.lines.push_back(QLine(318, 207, 386, 207));  // the report month
  form.lines.push_back(QLine(388, 207, 432, 207));  // the year
  // The grid top is 360, so column numbers span 340..360 and heads span 290..340.
  DrawTable(form, grid, kPage1Table, 0, 290, 20);
  return page;
}

PrintPage MakeForma1EMPage2() {
  PrintPage page("QuickRep1", QRect(19, 38, 782, 1088));
  page.Image().name = "QRImage1";
  page.Image().rect = QRect(-19, -38, 796, 1074);

  page.AddLabel(GrowingLabel("QRLabel1", 24, 16, FormsFont(16, true), kPage2UnitCaption));
  const PrintFont machineFont = Font("Times New Roman", 11, false, false);
  // The four machine labels share one form caption until the print command sets their texts.
  page.AddLabel(GrowingLabel("QRLabel2", 24, 56, machineFont, kPage2MachineCaption));
  page.AddLabel(GrowingLabel("QRLabel3", 24, 76, machineFont, kPage2MachineCaption));
  page.AddLabel(GrowingLabel("QRLabel4", 24, 95, machineFont, kPage2MachineCaption));
  page.AddLabel(GrowingLabel("QRLabel5", 24, 113, machineFont, kPage2MachineCaption));
  // The three date labels stand over the day, month and year lines drawn at y 915.
  page.AddLabel(GrowingLabel("QRLabel6", 56, 896, FormsFont(13, true), kPage2DateCaption));
  page.AddLabel(GrowingLabel("QRLabel7", 82, 896, FormsFont(13, true), kPage2DateCaption));
  page.AddLabel(GrowingLabel("QRLabel8", 128, 896, FormsFont(13, true), kPage2DateCaption));

  // The ninth column and the thirteenth row take what the grid's size leaves.
  PrintGrid& grid = page.AddGrid(PrintGrid("QRPGrid1", QRect(252, 288, 493, 433),
                                           {52, 55, 55, 56, 56, 56, 55, 55, 53},
                                           {30, 30, 31, 44, 49, 38, 31, 31, 33, 30, 30, 32, 24}));

  BlankForm& form = page.Image().drawn;
  // The title spans the grid's width, from x 252 to 745.
  DrawTitle(form, kPage2Table, QRect(252, 150, 493, 60), 13);
  form.lines.push_back(QLine(52, 915, 79, 915));    // day
  form.lines.push_back(QLine(81, 915, 125, 915));   // month
  form.lines.push_back(QLine(127, 915, 176, 915));  // year
  DrawTable(form, grid, kPage2Table, 0, 222, 20);
  return page;
}

void FillPrintGrid(PrintGrid& grid, const TervaloImage& image, int table, wb::NumberFormat format) {
  // Image columns and rows are 1-based, so image cell (c, r) goes to grid cell (c - 1, r - 1).
  // Only as many cells as the grid has are read.
  for (int c = 1; c <= grid.ColumnCount(); ++c)
    for (int r = 1; r <= grid.RowCount(); ++r) grid.SetCell(c - 1, r - 1, wb::FormatCell(image.at(table, c, r), format));
}

}  // namespace tervalo
