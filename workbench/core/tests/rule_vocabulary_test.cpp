#include "workbench/core/rule_vocabulary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "workbench/core/report_image.h"

namespace wb::rules {
namespace {

// Three tables of 4 columns by 5 rows; element 0 of the next table follows row 5.
using SmallImage = ReportImage<double, 4, 5, 3 * 4 * 5 + 7>;
using SmallIntImage = ReportImage<std::int32_t, 4, 5, 3 * 4 * 5 + 7>;

// Every cell visited, zeros included, one by one through at(): what a sum must equal.
template <typename Image, typename Cell = typename Image::CellType>
Cell SumOfEveryCell(const Image& image, int t, const Range& cols, const Range& rows) {
  rows.CheckStep();
  if constexpr (std::is_same_v<Cell, std::int32_t>) {
    std::uint32_t sum = 0;
    cols.ForEach([&](int c) { rows.ForEach([&](int r) { sum += static_cast<std::uint32_t>(image.at(t, c, r)); }); });
    return static_cast<std::int32_t>(sum);
  } else {
    Cell sum = 0;
    cols.ForEach([&](int c) { rows.ForEach([&](int r) { sum += image.at(t, c, r); }); });
    return sum;
  }
}

// The outcome of a sum: its bits, or the exception it threw.
struct Outcome {
  std::uint64_t bits = 0;
  const char* thrown = nullptr;
  bool operator==(const Outcome&) const = default;
};

template <typename F>
Outcome OutcomeOf(F&& sum) {
  try {
    const auto value = sum();
    return {static_cast<std::uint64_t>(std::bit_cast<std::conditional_t<sizeof value == 8, std::uint64_t, std::uint32_t>>(value))};
  } catch (const std::out_of_range&) {
    return {0, "out_of_range"};
  } catch (const std::invalid_argument&) {
    return {0, "invalid_argument"};
  }
}

// Ranges of every shape, some reaching before the first row (into the column before,
// as the index formula does), past the last row, or out of the image.
const std::vector<std::pair<Range, Range>>& Shapes() {
  static const std::vector<std::pair<Range, Range>> shapes = {
      {1, 1},
      {{1, 4}, {1, 5}},
      {{1, 4}, {2, 5, 2}},
      {{1, 4, 3}, {1, 5, 3}},
      {{1, 4}, Range{1, 5}.Except({3})},
      {Range{1, 4}.Except({2}), Range{1, 5}.Except({1, 5})},
      {{2, 3}, {4, 2}},      // no rows
      {{3, 2}, {1, 5}},      // no columns
      {{0, 4}, {-2, 7}},     // rows of neighbouring columns
      {{1, 4}, {0, 0}},      // row 0
      {{1, 2}, {1, 5, 0}},   // a step that does not go upward
      {{1, 2, -1}, {1, 5}},
      {{3, 9}, {1, 5}},      // out of the image in the last table
      {4, {1, 7, 5}},        // a last bound out of the image, the last row visited in it
      {{1, 1}, {-60, 1}},    // before the first element
      {{1, 2}, Range{-90, 3}.Except({-90, -89, -88})},
  };
  return shapes;
}

TEST(SumCells, EqualsTheSumOfEveryCellBitForBitAndThrowsAsItDoes) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  // Fillings in which the zeros skipped, the order of additions and the sign of zero all show.
  const std::vector<std::vector<double>> fillings = {
      {},
      {-0.0, -0.0, -0.0},
      {1e16, 0, 1, -0.0, 1, -1e16, 0.1, 0.2, -0.0, 0.3},
      {0, 0, 5.5, 0, -5.5, -0.0, 0, 1e-300, 0},
      {0, kInf, 0, -kInf, 0, 1},
      {0, 0, 2, kNaN, -0.0, 3},
      {-0.0, 1e308, 1e308, -1e308, -0.0},
  };
  for (const std::vector<double>& filling : fillings) {
    SmallImage image;
    SmallIntImage whole;
    // The filling repeated over every element, whole numbers near the 32-bit limits.
    for (std::size_t i = 0; i < SmallImage::kElements && !filling.empty(); ++i) {
      image[i] = filling[i % filling.size()];
      whole[i] = image[i] == 0 ? 0 : (i % 2 ? std::numeric_limits<std::int32_t>::max() - 3 : -7 - static_cast<int>(i));
    }
    for (int t = 0; t <= 3; ++t)
      for (const auto& [cols, rows] : Shapes()) {
        SCOPED_TRACE(testing::Message() << "filling " << filling.size() << " t " << t << " cols " << cols.first() << ".."
                                        << cols.last() << " rows " << rows.first() << ".." << rows.last());
        EXPECT_EQ(OutcomeOf([&] { return SumCells(image, t, cols, rows); }),
                  OutcomeOf([&] { return SumOfEveryCell(image, t, cols, rows); }));
        EXPECT_EQ(OutcomeOf([&] { return SumCells(whole, t, cols, rows); }),
                  OutcomeOf([&] { return SumOfEveryCell(whole, t, cols, rows); }));
      }
  }
}

TEST(ForEachNonZeroCell, VisitsTheCellsThatAreNotZeroColumnsOutermostRowsUpward) {
  SmallImage image;
  image.at(1, 1, 2) = 3;
  image.at(1, 1, 4) = -0.0;
  image.at(1, 2, 1) = 4;
  image.at(1, 2, 5) = std::numeric_limits<double>::quiet_NaN();
  image.at(1, 3, 3) = 6;  // left out below
  std::vector<double> seen;
  ForEachNonZeroCell(image, 1, {1, 3}, Range{1, 5}.Except({3}), [&seen](double value) { seen.push_back(value); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], 3);
  EXPECT_EQ(seen[1], 4);
  EXPECT_TRUE(std::isnan(seen[2]));
}

}  // namespace
}  // namespace wb::rules
