#pragma once
// The one view procedure every table and form view of both programs runs with its
// layout. The book's profile adds what a program shows its own way (ViewBegins,
// Geometry, ShownText: see BookProfile).
#include <string>
#include <string_view>

#include "workbench/core/grid_transfer.h"
#include "workbench/core/report_book.h"
#include "workbench/core/view_layout.h"

namespace wb {

// What a view changes beside the grid: the menus' default marks and the title label.
class ViewSurroundings {
 public:
  virtual ~ViewSurroundings() = default;
  virtual void MarkDefault(std::string_view menuItem) = 0;
  virtual void SetTitle(std::string_view title) = 0;
};

// Writes the grid back into the table shown before, reshapes and titles the grid for
// layout and shows its figures. Whatever the view shown before wrote into the header
// rows is replaced. A layout's year gate is the caller's.
template <BookProfile Profile>
void RunView(ReportBook<Profile>& book, const ViewLayout& layout, ViewSurroundings& surroundings) {
  ReportGrid& grid = book.grid();
  const Profile& profile = book.profile();

  book.BeginView(layout);
  // The form item (or the submenu the item sits in) and the item become the defaults.
  if (!layout.submenuItem.empty()) {
    surroundings.MarkDefault(layout.submenuItem);
  } else if (!layout.formItem.empty()) {
    surroundings.MarkDefault(layout.formItem);
  }
  surroundings.MarkDefault(layout.menuItem);

  book.ChooseTable(layout.table);
  book.GridToBlock();
  grid.SetCurrentCell(1, kGridHeaderRows);
  const ViewGeometry geometry = profile.Geometry(layout, book.state());
  book.SetGridShape(layout.columnCount, layout.rowCount, geometry.width, geometry.height, layout.defaultColumnWidth);
  surroundings.SetTitle(profile.ShownText(layout.title));
  grid.SetColumnWidth(0, geometry.column0Width);
  grid.SplitAllMerges();

  // Header rows: nothing of the view shown before stays; row 2 keeps the column
  // numbers of the shape unless the layout gives a label.
  ClearGridHeaders(grid, layout.columnCount);
  if (layout.clearsTitleColumn)
    for (int r = 1; r < kStoreRows - 2; ++r) grid.SetText(0, GridRowOf(r), "");
  for (std::size_t i = 0; i < layout.rowTitles.size(); ++i)
    grid.SetText(0, GridRowOf(static_cast<int>(i) + 1), profile.ShownText(layout.rowTitles[i]));
  for (const HeaderText& header : layout.headers)
    grid.SetText(header.column, header.row, profile.ShownText(header.text));
  if (layout.writesCorner) grid.SetText(0, 0, profile.ShownText(layout.corner));

  for (const MergeRange& m : layout.merges)
    grid.Merge(m.column, m.row, m.columns == kToRightEdge ? layout.columnCount - m.column : m.columns, m.rows);
  grid.AutoSizeRows();

  book.GridHoldsChosenTable();
  book.BlockToGrid();
  for (const FixedTextCells& cells : layout.fixedTexts)
    for (int c = cells.firstColumn; c <= cells.lastColumn; ++c)
      for (int r = cells.firstRow; r <= cells.lastRow; ++r) grid.SetText(c, GridRowOf(r), cells.text);
}

}  // namespace wb
