#include "statistics/model/table_view.h"

#include "statistics/tables/place_names.h"
#include "workbench/core/grid_transfer.h"
#include "workbench/core/report_grid.h"

namespace tervalo {

int ViewWidth(const TableLayout& layout, const TervaloState& state) {
  return layout.width == kGridViewWidth ? state.GridViewWidth : layout.width;
}

int ViewHeight(const TableLayout& layout, const TervaloState& state) {
  return layout.height == kGridViewHeight ? state.GridViewHeight : layout.height;
}

void RunTableView(ReportBook& book, const TableLayout& layout, ViewSurroundings& surroundings) {
  TervaloState& state = book.state;
  wb::ReportGrid& grid = book.grid();

  if (layout.setsFirstColumnExtraWidth) state.FirstColumnExtraWidth = 70;

  // The form item (or the submenu the item sits in) and the item become the defaults.
  if (!layout.submenuItem.empty()) {
    surroundings.MarkDefault(layout.submenuItem);
  } else if (!layout.formItem.empty()) {
    surroundings.MarkDefault(layout.formItem);
  }
  surroundings.MarkDefault(layout.menuItem);

  state.CurrentTable = layout.id;
  book.GridToBlock();
  book.SetGridShape(layout.columnCount, layout.rowCount, ViewWidth(layout, state), ViewHeight(layout, state),
                    layout.defaultColumnWidth);
  surroundings.SetTitle(ExpandPlaceNames(layout.title));
  grid.SetColumnWidth(0, layout.column0Width + (layout.column0AddsExtraWidth ? state.FirstColumnExtraWidth : 0));
  grid.SplitAllMerges();

  // Header rows: nothing of the table shown before stays; row 2 keeps the column
  // numbers of the shape unless the layout gives a label.
  wb::ClearGridHeaders(grid, layout.columnCount);
  // The stored texts name the organisation's places by token; the grid shows the names.
  for (std::size_t i = 0; i < layout.rowTitles.size(); ++i)
    grid.SetText(0, static_cast<int>(i) + 3, ExpandPlaceNames(layout.rowTitles[i]));
  for (const HeaderText& header : layout.headers) grid.SetText(header.column, header.row, ExpandPlaceNames(header.text));
  grid.SetText(0, 0, ExpandPlaceNames(layout.corner));

  for (const MergeRange& m : layout.merges) grid.Merge(m.column, m.row, m.columns, m.rows);
  grid.AutoSizeRows();

  state.ShownTable = state.CurrentTable;
  book.BlockToGrid();
}

}  // namespace tervalo
