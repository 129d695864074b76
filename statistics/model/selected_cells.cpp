/*
 * The list is 1-based: slot 0 of entries_ is unused, and entries run from 1 to count_.
 */
#include "statistics/model/selected_cells.h"

#include <stdexcept>

namespace tervalo {

const SelectedCell& SelectedCellList::Entry(int k) const {
  // Any k outside 1..count_ throws.
  if (k < 1 || k > count_) throw std::out_of_range("selected cell entry out of range");
  return entries_[static_cast<std::size_t>(k)];
}

std::span<const SelectedCell> SelectedCellList::Entries() const {
  // Skips slot 0 and takes count_ entries.
  return std::span<const SelectedCell>(entries_).subspan(1, static_cast<std::size_t>(count_));
}

bool SelectedCellList::Add(const SelectedCell& cell) {
  if (IsFull()) return false;
  ++count_;
  entries_[static_cast<std::size_t>(count_)] = cell;
  return true;
}

}  // namespace tervalo
