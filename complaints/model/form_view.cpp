/*
 * Switches the grid to one form's view in a fixed order: old figures are committed, the grid is
 * reshaped, cleared and titled from the layout, then the new block's figures are shown.
 */
#include "complaints/model/form_view.h"

#include "workbench/core/grid_transfer.h"

namespace brannoc {

void RunFormView(ReportBook& book, const FormLayout& layout, ViewSurroundings& surroundings) {
  BrannocState& state = book.state;
  wb::ReportGrid& grid = book.grid();

  state.CurrentTable = layout.block;
  surroundings.MarkDefault(layout.menuItem);
  surroundings.SetTitle(layout.title);
  // ShownTable still names the previous block here, so the grid's figures go back there although
  // CurrentTable already changed.
  book.GridToBlock();
  grid.SetCurrentCell(1, wb::kGridHeaderRows);
  grid.SplitAllMerges();
  book.SetGridShape(layout.columnCount, layout.rowCount, layout.width, layout.height, layout.defaultColumnWidth);
  grid.SetColumnWidth(0, layout.column0Width);

  // Nothing of the form shown before stays in the header rows or the title column.
  wb::ClearGridHeaders(grid, layout.columnCount);
  for (int r = 1; r < wb::kStoreRows - 2; ++r) grid.SetText(0, wb::GridRowOf(r), "");
  for (std::size_t i = 0; i < layout.rowTitles.size(); ++i)
    grid.SetText(0, wb::GridRowOf(static_cast<int>(i) + 1), layout.rowTitles[i]);
  for (const HeaderText& header : layout.headers) grid.SetText(header.column, header.row, header.text);
  for (const MergeRange& m : layout.merges)
    grid.Merge(m.column, m.row, m.columns == kToRightEdge ? layout.columnCount - m.column : m.columns, m.rows);
  grid.AutoSizeRows();

  book.BlockToGrid();
  if (layout.hasCellsWithoutFigures) {
    for (int c = 1; c <= kLastColumnWithoutFigures; ++c)
      for (int r = kFirstRowWithoutFigures; r <= kLastRowWithoutFigures; ++r)
        grid.SetText(c, wb::GridRowOf(r), kNoFigureText);
  }
  // Set last so the next view commits into this block.
  state.ShownTable = state.CurrentTable;
}

}  // namespace brannoc
