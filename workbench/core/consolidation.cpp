#include "workbench/core/consolidation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "workbench/core/cell_number.h"
#include "workbench/core/file_io.h"

namespace wb {
namespace {

// Two doubles side by side: the compiler turns the arithmetic on them into vector
// instructions wherever the machine has them.
using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));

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
      for (int r = 0; r < layout.rows; ++r) sum += run[r];
    }
  return sum;
}

}  // namespace

bool ReadDataFile(const std::filesystem::path& path, std::span<std::byte> dest) {
  const auto read = ReadFileStart(path, dest);
  const std::size_t reached = read.value_or(0);
  std::fill(dest.begin() + static_cast<std::ptrdiff_t>(reached), dest.end(), std::byte{0});
  return read.has_value();
}

bool AddSourceTables(double* accumulator, const double* source, const CellLayout& layout, int addFirst, int addLast,
                     int totalFirst, int totalLast) {
  // The total in file order waits for every addition before the next. A total
  // taken in independent lanes is quicker, and it differs from the total in file
  // order by less than bound = n * 2^-50 * (sum of the magnitudes): each of the two
  // is within (n - 1) * 2^-53 * that sum of the exact total. Only when the lanes'
  // total lies too near 1 in magnitude to tell, or is not finite, is the total
  // taken again in file order.
  Pair sums[2] = {}, magnitudes[2] = {};
  double tailSum = 0, tailMagnitude = 0;
  const int rows = layout.rows;
  ForEachColumn(accumulator, source, layout, addFirst, addLast, totalFirst, totalLast,
                [&](const double* from, double* to, bool add, bool count) {
                  int r = 0;
                  if (add && count) {
                    for (; r + 4 <= rows; r += 4) {
                      const Pair a = Load(from + r), b = Load(from + r + 2);
                      Store(to + r, Load(to + r) + a);
                      Store(to + r + 2, Load(to + r + 2) + b);
                      sums[0] += a;
                      sums[1] += b;
                      magnitudes[0] += Magnitude(a);
                      magnitudes[1] += Magnitude(b);
                    }
                  } else if (add) {
                    for (; r + 2 <= rows; r += 2) Store(to + r, Load(to + r) + Load(from + r));
                  } else {
                    for (; r + 4 <= rows; r += 4) {
                      const Pair a = Load(from + r), b = Load(from + r + 2);
                      sums[0] += a;
                      sums[1] += b;
                      magnitudes[0] += Magnitude(a);
                      magnitudes[1] += Magnitude(b);
                    }
                  }
                  for (; r < rows; ++r) {
                    if (add) to[r] += from[r];
                    if (count) {
                      tailSum += from[r];
                      tailMagnitude += std::fabs(from[r]);
                    }
                  }
                });
  if (totalFirst > totalLast || layout.columns <= 0 || rows <= 0) return true;
  const double sum = (sums[0][0] + sums[0][1]) + (sums[1][0] + sums[1][1]) + tailSum;
  const double magnitude =
      (magnitudes[0][0] + magnitudes[0][1]) + (magnitudes[1][0] + magnitudes[1][1]) + tailMagnitude;
  const double cells = static_cast<double>(totalLast - totalFirst + 1) * layout.columns * rows;
  if (std::isfinite(sum) && std::isfinite(magnitude)) {
    const double bound = magnitude * cells * 0x1p-50;
    if (std::fabs(sum) + bound <= 0.99) return true;
    if (std::fabs(sum) - bound >= 1.01) return false;
  }
  return TruncateToInt32(SequentialSum(source, layout, totalFirst, totalLast)) == 0;
}

bool AddSourceTables(std::int32_t* accumulator, const std::int32_t* source, const CellLayout& layout, int addFirst,
                     int addLast, int totalFirst, int totalLast) {
  // Integers that wrap around: the sums and the low 32 bits of the total come out the
  // same in any order, four lanes at a time.
  using Quad = std::uint32_t __attribute__((vector_size(16)));
  const auto load = [](const std::int32_t* p) {
    Quad v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  Quad sums = {};
  std::uint32_t tailSum = 0;
  const int rows = layout.rows;
  ForEachColumn(accumulator, source, layout, addFirst, addLast, totalFirst, totalLast,
                [&](const std::int32_t* from, std::int32_t* to, bool add, bool count) {
                  int r = 0;
                  for (; r + 4 <= rows; r += 4) {
                    const Quad a = load(from + r);
                    if (add) {
                      const Quad sum = load(to + r) + a;
                      std::memcpy(to + r, &sum, sizeof sum);
                    }
                    if (count) sums += a;
                  }
                  for (; r < rows; ++r) {
                    const auto cell = static_cast<std::uint32_t>(from[r]);
                    if (add) to[r] = static_cast<std::int32_t>(static_cast<std::uint32_t>(to[r]) + cell);
                    if (count) tailSum += cell;
                  }
                });
  return sums[0] + sums[1] + sums[2] + sums[3] + tailSum == 0;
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
