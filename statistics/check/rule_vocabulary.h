#pragma once
// The words every check rule is written in, so that a rule reads like its row in the
// rule table:
//
//   if (!Le(k.C3(4, 1, 35), k.C1(1, 1, 18)))
//     k.AddCheckMessage2({28}, "<text>", 33, "<text>", 1, "<text>");
//
//   for (int c = 1; c <= 8; ++c)  // a loop rule: each failing index appends its line
//     if (!Eq(k.SumT(...), k.T(...))) k.AddCheckMessage3({54, Warning, Green}, ...);
//
// A rule states its requirement with the relations below and appends its line when
// the requirement does not hold. The relations are exact and fail on NaN, so a NaN
// in a compared value always makes its rule fail.
//
// Cells:   k.T(t, c, r)  the working image (the report checked);
//          k.C1/C2/C3(t, c, r)  ComparisonImage1..3 (earlier periods' files).
// Sums:    k.SumT(t, cols, rows) ... k.SumC3(...): plain double sums over inclusive
//          ranges, column by column, rows upward within each column;
//          k.TruncSumT(...) ...: the same as a trunc-Σ (TruncatingSum below).
//          A range is one index (5), a span ({1, 8}), a stepped span ({1, 15, 2}) or a
//          span with left-out indices (Range{1, 30}.Except({26, 27})).
// Labels:  RowLabel(t, r), ColumnLabel(t, c): the label the table view shows, printed
//          as text in a number's (or a text's) place.
// Lines:   k.AddCheckMessage / 2 / 3 / 4 / Text(rule, pieces...): the appenders, with
//          the rule's number, kind, colour and weight first; the compiler checks the
//          number and kind of the pieces.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "statistics/model/state.h"
#include "workbench/core/error_log.h"

namespace tervalo::check {

using wb::Label;
using wb::LineColour;
using wb::MessageNumber;
using wb::MessageText;

// How a failed rule's line counts.
enum class Kind {
  Gross,     // counts in GrossErrorCount
  Gross1EM,  // also raises Form1EMErrorCount by one just before the line
  Warning,   // counted by its appender and lowered again at once: GrossErrorCount unchanged
  None,      // written without counting
};
using enum Kind;
using enum wb::LineColour;

inline constexpr bool Bold = true;

// The rule a line belongs to: its number in the rule tables, its kind, the colour set
// just before its line (none: the current colour, red while rules run) and whether
// the line is bold (the bold ends with the line).
struct Rule {
  int number = 0;
  Kind kind = Gross;
  std::optional<LineColour> colour = std::nullopt;
  bool bold = false;
};

// ---- values ----

// Exact comparisons of doubles; each is false when either side is NaN.
bool Eq(double a, double b);
bool Ne(double a, double b);
bool Le(double a, double b);
bool Ge(double a, double b);
bool Lt(double a, double b);
bool Gt(double a, double b);
// "empty": the value is 0 (false for NaN).
bool Empty(double value);
// "whole": the value truncated to a 32-bit signed integer equals it; false for NaN,
// infinities and magnitudes of 2^31 and more.
bool Whole(double value);
// Truncation toward zero to 32 bits (NaN gives 0, out of range saturates), for a rule
// that truncates a value or prints a computed figure.
std::int32_t Trunc(double value);

// trunc-Σ: a running value held in a 32-bit signed integer that starts at 0; each
// value added is added to it and the result is truncated toward zero (0.6 + 0.6 gives
// 0, 1.5 + 1.5 gives 2). A rule whose sum runs during another rule's loop keeps one of
// these and adds as that loop visits the cells. Value() is that integer as a double,
// or NaN once a NaN was added, so that the comparison of a poisoned sum fails.
class TruncatingSum {
 public:
  void Add(double value);
  TruncatingSum& operator+=(double value) {
    Add(value);
    return *this;
  }
  double Value() const;
  std::int32_t Integer() const { return sum_; }

 private:
  std::int32_t sum_ = 0;
  bool nan_ = false;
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
  // The indices in increasing order.
  std::vector<int> Indices() const;

 private:
  int first_, last_, step_ = 1;
  std::array<int, 8> except_{};
  int exceptCount_ = 0;
};

// The labels of the table views (a plain label is the index as text).
Label RowLabel(int table, int row);
Label ColumnLabel(int table, int column);

// ---- the test recorder ----

// One line a rule wrote: which rule, with which numbers (the number pieces and the
// labels as printed, in order), in which colour and weight, and the whole line.
struct FiredRule {
  int rule = 0;
  std::vector<std::string> numbers;
  Kind kind = Gross;
  LineColour colour = Red;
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

// ---- the context a rule block runs in ----

class RuleContext {
 public:
  // month: the report period (the month of Today). reportTotal: the report total
  // that SumCurrentReport gave at the start of the check.
  RuleContext(const ReportImages& images, int month, std::int32_t reportTotal, wb::ErrorLog& log,
              RuleRecorder* recorder = nullptr);

  int Month() const { return month_; }
  std::int32_t ReportTotal() const { return reportTotal_; }
  wb::ErrorLog& Log() { return log_; }
  const ReportImages& Images() const { return images_; }

  double T(int t, int c, int r) const { return images_.WorkingImage.at(t, c, r); }
  double C1(int t, int c, int r) const { return images_.ComparisonImage1.at(t, c, r); }
  double C2(int t, int c, int r) const { return images_.ComparisonImage2.at(t, c, r); }
  double C3(int t, int c, int r) const { return images_.ComparisonImage3.at(t, c, r); }

  double SumT(int t, const Range& cols, const Range& rows) const { return Sum(images_.WorkingImage, t, cols, rows); }
  double SumC1(int t, const Range& cols, const Range& rows) const { return Sum(images_.ComparisonImage1, t, cols, rows); }
  double SumC2(int t, const Range& cols, const Range& rows) const { return Sum(images_.ComparisonImage2, t, cols, rows); }
  double SumC3(int t, const Range& cols, const Range& rows) const { return Sum(images_.ComparisonImage3, t, cols, rows); }

  double TruncSumT(int t, const Range& cols, const Range& rows) const {
    return TruncSum(images_.WorkingImage, t, cols, rows);
  }
  double TruncSumC1(int t, const Range& cols, const Range& rows) const {
    return TruncSum(images_.ComparisonImage1, t, cols, rows);
  }
  double TruncSumC2(int t, const Range& cols, const Range& rows) const {
    return TruncSum(images_.ComparisonImage2, t, cols, rows);
  }
  double TruncSumC3(int t, const Range& cols, const Range& rows) const {
    return TruncSum(images_.ComparisonImage3, t, cols, rows);
  }

  // Plain sum and trunc-Σ over any image: columns outermost, rows upward.
  static double Sum(const TervaloImage& image, int t, const Range& cols, const Range& rows);
  static double TruncSum(const TervaloImage& image, int t, const Range& cols, const Range& rows);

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

  const ReportImages& images_;
  int month_;
  std::int32_t reportTotal_;
  wb::ErrorLog& log_;
  RuleRecorder* recorder_;
};

}  // namespace tervalo::check
