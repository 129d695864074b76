#include "workbench/core/consolidation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "workbench/system/file_io.h"

namespace wb {
namespace {

// Two doubles side by side: the compiler turns the arithmetic on them into vector
// instructions wherever the machine has them.
using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));  // all ones where a comparison holds

Pair Load(const double* p) {
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

Pair Magnitude(Pair v) {
  constexpr PairBits kNoSign = {~(std::uint64_t{1} << 63), ~(std::uint64_t{1} << 63)};
  return std::bit_cast<Pair>(std::bit_cast<PairBits>(v) & kNoSign);
}

// Whether magnitudes below 2^52 are whole numbers: adding 2^52 rounds away any
// fraction. NaN is not whole; infinities and magnitudes from 2^52 may come out either
// way.
constexpr double kWholeBound = 0x1p52;
PairMask Whole(Pair magnitude) {
  constexpr Pair kBound = {kWholeBound, kWholeBound};
  return (magnitude + kBound) - kBound == magnitude;
}
bool Whole(double magnitude) { return (magnitude + kWholeBound) - kWholeBound == magnitude; }

// The rows 1..rows of column c of table t.
template <typename Cell>
const Cell* Run(const Cell* cells, const CellLayout& layout, int t, int c) {
  return cells + static_cast<std::size_t>(t) * layout.tableStride + static_cast<std::size_t>(c) * layout.columnStride +
         1;
}

// Calls f(from, to, add, count) with the rows of every column of the tables that are
// added (add) or counted in the total (count), in file order.
template <typename Cell, typename F>
void ForEachColumn(Cell* accumulator, const Cell* source, const CellLayout& layout, int addFirst, int addLast,
                   int totalFirst, int totalLast, F&& f) {
  const int first = std::min(addFirst, totalFirst);
  const int last = std::max(addLast, totalLast);
  for (int t = first; t <= last; ++t) {
    const bool add = t >= addFirst && t <= addLast;
    const bool count = t >= totalFirst && t <= totalLast;
    if (!add && !count) continue;
    for (int c = 1; c <= layout.columns; ++c) {
      const Cell* from = Run(source, layout, t, c);
      f(from, accumulator + (from - source), add, count);
    }
  }
}

double SequentialSum(const double* cells, const CellLayout& layout, int first, int last) {
  double sum = 0;
  for (int t = first; t <= last; ++t)
    for (int c = 1; c <= layout.columns; ++c) {
      const double* run = Run(cells, layout, t, c);
      // Adding a zero leaves the sum as it is: a column of zeros is passed over.
      if (std::all_of(run, run + layout.rows, [](double v) { return v == 0; })) continue;
      for (int r = 0; r < layout.rows; ++r) sum += run[r];
    }
  return sum;
}

}  // namespace

double AddSourceTables(double* accumulator, const double* source, const CellLayout& layout, int addFirst,
                       int addLast, int totalFirst, int totalLast) {
  // The total in file order waits for every addition before the next. A total taken
  // in independent lanes is quicker, and where every figure counted is a whole number
  // and their magnitudes add up to at most 2^52, it is the same total bit for bit:
  // every partial sum, in any order, is then a whole number that a double holds
  // exactly. Otherwise the total is taken again in file order.
  Pair sums[2] = {}, magnitudes[2] = {};
  PairMask whole[2] = {{-1, -1}, {-1, -1}};
  double tailSum = 0, tailMagnitude = 0;
  bool tailWhole = true;
  const int rows = layout.rows;
  const auto count = [&](int lane, Pair v) {
    const Pair magnitude = Magnitude(v);
    sums[lane] += v;
    magnitudes[lane] += magnitude;
    whole[lane] &= Whole(magnitude);
  };
  ForEachColumn(accumulator, source, layout, addFirst, addLast, totalFirst, totalLast,
                [&](const double* from, double* to, bool add, bool counted) {
                  int r = 0;
                  if (add && counted) {
                    for (; r + 4 <= rows; r += 4) {
                      const Pair a = Load(from + r), b = Load(from + r + 2);
                      Store(to + r, Load(to + r) + a);
                      Store(to + r + 2, Load(to + r + 2) + b);
                      count(0, a);
                      count(1, b);
                    }
                  } else if (add) {
                    for (; r + 2 <= rows; r += 2) Store(to + r, Load(to + r) + Load(from + r));
                  } else {
                    for (; r + 4 <= rows; r += 4) {
                      count(0, Load(from + r));
                      count(1, Load(from + r + 2));
                    }
                  }
                  for (; r < rows; ++r) {
                    if (add) to[r] += from[r];
                    if (counted) {
                      const double magnitude = std::fabs(from[r]);
                      tailSum += from[r];
                      tailMagnitude += magnitude;
                      tailWhole = tailWhole && Whole(magnitude);
                    }
                  }
                });
  const double magnitude =
      (magnitudes[0][0] + magnitudes[0][1]) + (magnitudes[1][0] + magnitudes[1][1]) + tailMagnitude;
  if (whole[0][0] != 0 && whole[0][1] != 0 && whole[1][0] != 0 && whole[1][1] != 0 && tailWhole &&
      magnitude <= kWholeBound)
    return (sums[0][0] + sums[0][1]) + (sums[1][0] + sums[1][1]) + tailSum;
  return SequentialSum(source, layout, totalFirst, totalLast);
}

std::int64_t AddSourceTables(std::int32_t* accumulator, const std::int32_t* source, const CellLayout& layout,
                             int addFirst, int addLast, int totalFirst, int totalLast) {
  // The accumulator's cells wrap around, four lanes at a time. The total is exact: a
  // 64-bit sum holds 2^32 figures of 32 bits, far more than an image has.
  using Quad = std::uint32_t __attribute__((vector_size(16)));
  const auto load = [](const std::int32_t* p) {
    Quad v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  std::int64_t total = 0;
  const int rows = layout.rows;
  ForEachColumn(accumulator, source, layout, addFirst, addLast, totalFirst, totalLast,
                [&](const std::int32_t* from, std::int32_t* to, bool add, bool counted) {
                  if (add) {
                    int r = 0;
                    for (; r + 4 <= rows; r += 4) {
                      const Quad sum = load(to + r) + load(from + r);
                      std::memcpy(to + r, &sum, sizeof sum);
                    }
                    for (; r < rows; ++r)
                      to[r] = static_cast<std::int32_t>(static_cast<std::uint32_t>(to[r]) +
                                                        static_cast<std::uint32_t>(from[r]));
                  }
                  if (counted)
                    for (int r = 0; r < rows; ++r) total += from[r];
                });
  return total;
}

void BeginSourceList(ErrorLog& log, const ConsolidationMember& member, ConsolidationHost& host) {
  log.SetFontSize(member.errorWindowFontSize);
  log.SetColour(member.errorWindowColour);
  log.Clear();
  host.ShowErrorWindow(member.errorWindowTakesFocus);
  log.Append(" ");
  log.Append(member.heading);
  log.Append(" ");
}

void ListMissingSource(ErrorLog& log, std::string_view displayName) { log.Append(displayName); }

void ListEmptySource(ErrorLog& log, const ConsolidationMember& member, std::string_view displayName) {
  log.Append(displayName);
  for (const std::string_view line : member.emptySourceLines) log.Append(line);
}

}  // namespace wb
