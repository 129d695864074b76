/*
 * Keeps a 1-based list of picked cells and turns a hovered grid cell into a picked data cell.
 * PickHoverCell checks the mode and the bounds, adds the cell to the list and returns the line
 * that describes the pick.
 */
#include "workbench/core/selected_cells.h"

#include <stdexcept>
#include <string_view>

namespace wb {
namespace {

constexpr std::string_view kPickRow = "Sat ";
constexpr std::string_view kPickColumn = ", Sut ";
constexpr std::string_view kPickTable = ", Cad ";

constexpr int kHeaderRows = 2;  // data row r is grid row r + 2

}  // namespace

const SelectedCell& SelectedCellList::Entry(int k) const {
  if (k < 1 || k > count_) throw std::out_of_range("selected cell entry out of range");
  // Slot 0 is never filled: entries run from 1 to count_, and Entries mirrors this by starting its
  // span at 1.
  return entries_[static_cast<std::size_t>(k)];
}

std::span<const SelectedCell> SelectedCellList::Entries() const {
  return std::span<const SelectedCell>(entries_).subspan(1, static_cast<std::size_t>(count_));
}

bool SelectedCellList::Add(const SelectedCell& cell) {
  if (IsFull()) return false;
  ++count_;
  entries_[static_cast<std::size_t>(count_)] = cell;
  return true;
}

bool IsPickable(const ImageShape& shape, int table, HoverCell cell) {
  const int dataRow = cell.row - kHeaderRows;
  // Grid row 3 is data row 1; with shape.rows 10, grid rows 3 to 12 pass and grid row 13 does not.
  return table >= 1 && table <= shape.tables && cell.column >= 1 && cell.column <= shape.columns && dataRow >= 1 &&
         dataRow <= shape.rows;
}

std::optional<std::string> PickHoverCell(SelectedCellList& list, const ImageShape& shape, int table, HoverCell hover,
                                         bool restrictedMode) {
  if (restrictedMode || !IsPickable(shape, table, hover)) return std::nullopt;
  const SelectedCell cell{table, hover.row - kHeaderRows, hover.column};
  // A full list leaves the pick out and returns nothing, just as restricted mode does.
  if (!list.Add(cell)) return std::nullopt;
  return PickLine(cell);
}

std::string PickLine(const SelectedCell& cell) {
  // Table 2, row 5, column 3 gives "Sat 5, Sut 3, Cad 2".
  return std::string(kPickRow) + std::to_string(cell.row) + std::string(kPickColumn) + std::to_string(cell.column) +
         std::string(kPickTable) + std::to_string(cell.table);
}

}  // namespace wb
