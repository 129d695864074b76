/*
 * Maps a 1-based data row or column to the paper form's label: the layout's own label when it has
 * a list, otherwise the plain number; with a list the index must lie within it.
 */
#include "statistics/tables/table_layout.h"

namespace tervalo {

std::string RowLabel(const ViewLayout& layout, int row) {
  if (layout.rowLabels.empty()) return std::to_string(row);
  return std::string(layout.rowLabels[static_cast<std::size_t>(row - 1)]);
}

std::string ColumnLabel(const ViewLayout& layout, int column) {
  if (layout.columnLabels.empty()) return std::to_string(column);
  return std::string(layout.columnLabels[static_cast<std::size_t>(column - 1)]);
}

}  // namespace tervalo
