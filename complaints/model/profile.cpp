/*
 * Answers the report book's questions for brannoc: the data file names of units and of
 * consolidation positions, and the exact total of an image.
 */
#include "complaints/model/profile.h"

#include "complaints/model/data_files.h"
#include "complaints/model/units.h"

namespace brannoc {

std::string BrannocProfile::FileName(int unit, const State& state) const {
  // Months outside 1..12 fall back to 1; every month's suffix is the same anyway.
  const int month = state.Today.month >= 1 && state.Today.month <= 12 ? state.Today.month : 1;
  return DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, month);
}

std::string_view BrannocProfile::ConsolidationName(int position) const {
  return ConsolidationUnitList().at(static_cast<std::size_t>(position)).name;
}

std::string BrannocProfile::ConsolidationFileName(int position, const State&) const {
  // Uses the suffix directly, without a month, since every month shares it.
  return std::string(ConsolidationUnitList().at(static_cast<std::size_t>(position)).key) +
         std::string(kDataFileSuffix);
}

BrannocProfile::Total BrannocProfile::Sum(const Image& image) const {
  Total sum = 0;  // exact: a few thousand 32-bit cells
  for (int b = 1; b <= kImageBlocks; ++b)
    for (int c = 1; c <= Image::kColumns; ++c)
      for (int r = 1; r <= Image::kRows; ++r) sum += image.at(b, c, r);
  return sum;
}

}  // namespace brannoc
