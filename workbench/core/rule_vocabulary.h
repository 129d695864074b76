#pragma once
// The words both programs' check rules are written in, whatever their cells hold: the
// kind, colour and weight of a rule's line, index ranges, sums over an image, the
// typed appenders a rule block writes through and the recorder its tests read.
//
// A program's rule context derives from RuleLines and adds its cell accessors:
//
//   if (k.B1(c, 1) + k.B1(c, 7) != k.B1(c, 8)) k.AddCheckMessage({1}, "<text>", c, "<text>");
//
// Ranges:  one index (5), a span ({1, 8}), a stepped span ({1, 15, 2}) or a span with
//          left-out indices (Range{1, 30}.Except({26, 27})).
// Sums:    SumCells(image, t, cols, rows): columns outermost, rows upward within each
//          column; doubles add as doubles, 32-bit integers wrap around.
// Lines:   AddCheckMessage / 2 / 3 / 4 / Text(rule, pieces...), with the rule's number,
//          kind, colour and weight first; the compiler checks the number and kind of
//          the pieces.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "workbench/core/error_log.h"

namespace wb::rules {

// How a failed rule's line counts.
enum class Kind {
  Gross,     // counts in GrossErrorCount
  Gross1EM,  // also raises Form1EMErrorCount by one just before the line
  Warning,   // counted by its appender and lowered again at once: GrossErrorCount unchanged
  None,      // written without counting
};

inline constexpr bool Bold = true;

// The rule a line belongs to: its number in the rule tables, its kind, the colour set
// just before its line (none: the current colour, red while rules run) and whether
// the line is bold (the bold ends with the line).
struct Rule {
  int number = 0;
  Kind kind = Kind::Gross;
  std::optional<LineColour> colour = std::nullopt;
  bool bold = false;
};

// An inclusive index range: first, first + step, ... up to last, without the indices
// left out.
class Range {
 public:
  Range(int single) : first_(single), last_(single) {}  // NOLINT: one index reads as a range
  Range(int first, int last, int step = 1) : first_(first), last_(last), step_(step) {}
  Range Except(std::initializer_list<int> indices) const;

  int first() const { return first_; }
  int last() const { return last_; }
  int step() const { return step_; }
  bool Excluded(int index) const;
  // True when no index is left out.
  bool Whole() const { return exceptCount_ == 0; }
  // The indices in increasing order.
  std::vector<int> Indices() const;
  // Calls f(index) for each index in increasing order.
  template <typename F>
  void ForEach(F&& f) const {
    CheckStep();
    for (int i = first_; i <= last_; i += step_)
      if (!Excluded(i)) f(i);
  }
  // Throws std::invalid_argument unless the range steps upward.
  void CheckStep() const;

 private:
  int first_, last_, step_ = 1;
  std::array<int, 8> except_{};
  int exceptCount_ = 0;
};

// Calls add(value) with each cell of table t over cols × rows of image that is not a
// zero of either sign, columns outermost, rows upward. A sum that starts at +0 is
// left as it is by a zero of either sign (+0 + -0 is +0), so adding only these gives
// the sum of every cell, NaN and infinities included. A cell outside the image throws
// std::out_of_range, as Image::at does.
template <typename Image, typename Add>
void ForEachNonZeroCell(const Image& image, int t, const Range& cols, const Range& rows, Add&& add) {
  rows.CheckStep();
  cols.ForEach([&](int c) {
    if (rows.Whole() && rows.first() <= rows.last()) {
      // The rows of a column lie one after another: when the first and the last row
      // visited are in the image, so is every row between them.
      const long long column = static_cast<long long>(t) * Image::kColumns * Image::kRows +
                               static_cast<long long>(c) * Image::kRows;
      const long long step = rows.step();
      const long long first = column + rows.first();
      const long long last = first + (static_cast<long long>(rows.last()) - rows.first()) / step * step;
      if (first >= 0 && last < static_cast<long long>(Image::kElements)) {
        for (long long i = first; i <= last; i += step)
          if (const auto value = image[static_cast<std::size_t>(i)]; value != 0) add(value);
        return;
      }
    }
    rows.ForEach([&](int r) {
      if (const auto value = image.at(t, c, r); value != 0) add(value);
    });
  });
}

// The plain sum of table t over cols × rows of image: columns outermost, rows upward.
// Doubles add as doubles; 32-bit integers add as 32-bit integers that wrap around
// (the low 32 bits of the exact sum), never overflowing.
template <typename Image>
typename Image::CellType SumCells(const Image& image, int t, const Range& cols, const Range& rows) {
  using Cell = typename Image::CellType;
  if constexpr (std::is_same_v<Cell, std::int32_t>) {
    std::uint32_t sum = 0;
    ForEachNonZeroCell(image, t, cols, rows, [&sum](Cell value) { sum += static_cast<std::uint32_t>(value); });
    return static_cast<std::int32_t>(sum);
  } else {
    Cell sum = 0;
    ForEachNonZeroCell(image, t, cols, rows, [&sum](Cell value) { sum += value; });
    return sum;
  }
}

// 32-bit integer addition that wraps around, for requirements written as sums of
// single cells (a + b + c).
inline std::int32_t Add32(std::initializer_list<std::int32_t> values) {
  std::uint32_t sum = 0;
  for (const std::int32_t v : values) sum += static_cast<std::uint32_t>(v);
  return static_cast<std::int32_t>(sum);
}

// ---- the test recorder ----

// One line a rule wrote: which rule, with which numbers (the number pieces and the
// labels as printed, in order), in which colour and weight, and the whole line.
struct FiredRule {
  int rule = 0;
  std::vector<std::string> numbers;
  Kind kind = Kind::Gross;
  LineColour colour = LineColour::Red;
  bool bold = false;
  std::string line;
};

// Collects the fired rules of a run, so that a rule test asks which rule fired with
// which numbers and need not restate the message texts.
class RuleRecorder {
 public:
  std::vector<FiredRule> fired;
  // The rule numbers in firing order.
  std::vector<int> Rules() const;
  // "28(33,1) 54(21,1)": each fired rule with its numbers, in order.
  std::string Summary() const;
  void Clear() { fired.clear(); }
};

// ---- the appenders of a rule block ----

class RuleLines {
 public:
  explicit RuleLines(ErrorLog& log, RuleRecorder* recorder = nullptr) : log_(log), recorder_(recorder) {}

  ErrorLog& Log() { return log_; }

  // The appenders. Each: raises Form1EMErrorCount first when the rule is gross+1EM,
  // sets the rule's colour and weight, writes the line and its blank line through the
  // error log's appender (counted, red after it), lowers GrossErrorCount again for a
  // warning and records the rule when a recorder listens.
  void AddCheckMessage(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2);
  void AddCheckMessage2(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                        MessageText t3);
  void AddCheckMessage3(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                        MessageText t3, MessageNumber n3, MessageText t4);
  void AddCheckMessage4(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                        MessageText t3, MessageNumber n3, MessageText t4, MessageNumber n4, MessageText t5);
  void AddCheckMessageText(const Rule& rule, MessageText t1, MessageText t2, MessageText t3, MessageNumber n1,
                           MessageText t4, MessageNumber n2, MessageText t5);

 private:
  struct Piece {
    std::string_view text;
    bool isNumber;
  };
  void Write(const Rule& rule, std::initializer_list<Piece> pieces);

  ErrorLog& log_;
  RuleRecorder* recorder_;
};

}  // namespace wb::rules
