#pragma once
// The cells the user picked by double-clicking the grid, for the special extracts and
// the comparisons that read them. The list lives as long as the program runs; only
// emptying it on purpose clears it.
#include <array>
#include <cstdint>
#include <span>

namespace tervalo {

// One picked cell: the table on screen at the pick, the data row and the column.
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

}  // namespace tervalo
