#pragma once
// The cells the user picked by double-clicking the report grid, for the extracts and
// comparisons that read them. The list lives as long as the program runs; only
// emptying it on purpose clears it. Both programs keep one; they differ only in the
// shape of their report images, which decides which grid cells may be picked.
//
// Grid coordinates: data row r of the table on screen is grid row r + 2, the title
// column is column 0, and (-1, -1) stands for a point outside every cell.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace wb {

// One picked cell: the table (or form) on screen at the pick, the data row and the
// column.
struct SelectedCell {
  std::int32_t table = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;

  friend bool operator==(const SelectedCell&, const SelectedCell&) = default;
};

// The entries are numbered from 1 in the order of picking; at most kCapacity are held.
class SelectedCellList {
 public:
  static constexpr int kCapacity = 39;

  int Count() const { return count_; }
  bool IsFull() const { return count_ >= kCapacity; }
  // Entry k = 1..Count(); std::out_of_range outside.
  const SelectedCell& Entry(int k) const;
  // Entries 1..Count() in list order.
  std::span<const SelectedCell> Entries() const;

  // Adds cell as entry Count() + 1. A full list refuses it: false, nothing changed.
  bool Add(const SelectedCell& cell);
  // Empties the list; the next cell added is entry 1 again.
  void Clear() { count_ = 0; }

 private:
  std::array<SelectedCell, kCapacity + 1> entries_{};  // element 0 is not used
  int count_ = 0;
};

// The grid cell under the mouse at its last move over the grid.
struct HoverCell {
  int column = -1;
  int row = -1;
};

// The tables, columns and data rows a report image addresses, each from 1.
struct ImageShape {
  int tables = 0;
  int columns = 0;
  int rows = 0;
};

// Whether grid cell `cell` of table `table` may be picked: a data cell whose table,
// data row and column the image addresses. Header rows, the title column and points
// outside every cell may not.
bool IsPickable(const ImageShape& shape, int table, HoverCell cell);

// The double-click: out of restricted mode, adds the hovered cell of table `table` to
// list and returns the line that lists it. Nothing is picked (nullopt) in restricted
// mode, for a cell that is not pickable, or when the list is full.
std::optional<std::string> PickHoverCell(SelectedCellList& list, const ImageShape& shape, int table, HoverCell hover,
                                         bool restrictedMode);

// The line that lists one picked cell: "Sat <row>, Sut <column>, Cad <table>".
std::string PickLine(const SelectedCell& cell);

}  // namespace wb
