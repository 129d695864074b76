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
// the requirement does not hold. The relations are exact, and a NaN in a compared
// value always makes its rule fail: a relation's Truth carries the NaN through !, &&
// and || into the rule's if, which appends the line whenever a NaN was read. A
// conditional rule reads the same way:
//
//   if (Gt(k.T(4, c, 28), 0) && !Ne(k.T(4, c, 24), 0)) k.AddCheckMessage3({19}, ...);
//
// appends its line when the condition holds and the requirement does not, and also
// when the condition or the requirement reads a NaN (a NaN computed in the rule, such
// as inf + -inf, included), whether the condition holds or not.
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
#include <cmath>
#include <cstdint>

#include "statistics/model/state.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/error_log.h"
#include "workbench/core/rule_vocabulary.h"

namespace tervalo::check {

using wb::Label;
using wb::LineColour;
using wb::MessageNumber;
using wb::MessageText;

// The words both programs share (workbench/core/rule_vocabulary.h).
using wb::rules::Bold;
using wb::rules::FiredRule;
using wb::rules::Kind;
using wb::rules::Range;
using wb::rules::Rule;
using wb::rules::RuleRecorder;
using enum wb::rules::Kind;
using enum wb::LineColour;

// ---- values ----

// What a relation says of the values it read: whether it holds exactly, and whether
// a value it read was NaN (it then does not hold). !, && and || combine the holding
// as for bools and keep every NaN read. In an if, a Truth is true when it holds or
// read a NaN: the rule's line is due. A plain bool beside it in a && (an index
// condition such as c != 4) is a guard: when false the rule does not apply at that
// index, whatever its values; both sides are evaluated.
class Truth {
 public:
  constexpr Truth(bool holds, bool readNaN) : holds_(holds && !readNaN), nan_(readNaN) {}

  constexpr bool Holds() const { return holds_; }
  constexpr explicit operator bool() const { return holds_ || nan_; }

  friend constexpr Truth operator!(Truth t) { return Truth(!t.holds_, t.nan_); }
  friend constexpr Truth operator&&(Truth a, Truth b) { return Truth(a.holds_ && b.holds_, a.nan_ || b.nan_); }
  friend constexpr Truth operator||(Truth a, Truth b) { return Truth(a.holds_ || b.holds_, a.nan_ || b.nan_); }
  friend constexpr Truth operator&&(bool guard, Truth t) { return guard ? t : Truth(false, false); }
  friend constexpr Truth operator&&(Truth t, bool guard) { return guard ? t : Truth(false, false); }

 private:
  bool holds_;
  bool nan_;
};

// Exact comparisons of doubles; none holds when either side is NaN, and the NaN is
// kept (see Truth).
inline bool EitherNaN(double a, double b) { return std::isnan(a) || std::isnan(b); }
inline Truth Eq(double a, double b) { return Truth(a == b, EitherNaN(a, b)); }
inline Truth Ne(double a, double b) { return Truth(a != b, EitherNaN(a, b)); }
inline Truth Le(double a, double b) { return Truth(a <= b, EitherNaN(a, b)); }
inline Truth Ge(double a, double b) { return Truth(a >= b, EitherNaN(a, b)); }
inline Truth Lt(double a, double b) { return Truth(a < b, EitherNaN(a, b)); }
inline Truth Gt(double a, double b) { return Truth(a > b, EitherNaN(a, b)); }
// "empty": the value is 0 (false for NaN).
inline bool Empty(double value) { return value == 0; }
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
  void Add(double value) {
    if (std::isnan(value)) nan_ = true;
    sum_ = wb::TruncateToInt32(static_cast<double>(sum_) + value);
  }
  TruncatingSum& operator+=(double value) {
    Add(value);
    return *this;
  }
  double Value() const;

 private:
  std::int32_t sum_ = 0;
  bool nan_ = false;
};

// The labels of the table views (a plain label is the index as text).
Label RowLabel(int table, int row);
Label ColumnLabel(int table, int column);

// ---- the context a rule block runs in ----

class RuleContext : public wb::rules::RuleLines {
 public:
  // month: the report period (the month of Today). reportTotal: the report total
  // that SumCurrentReport gave at the start of the check.
  RuleContext(const ReportImages& images, int month, std::int32_t reportTotal, wb::ErrorLog& log,
              RuleRecorder* recorder = nullptr);

  int Month() const { return month_; }
  std::int32_t ReportTotal() const { return reportTotal_; }
  const ReportImages& Images() const { return images_; }

  double T(int t, int c, int r) const { return images_.WorkingImage.at(t, c, r); }
  double C1(int t, int c, int r) const { return images_.ComparisonImage1.at(t, c, r); }
  double C2(int t, int c, int r) const { return images_.ComparisonImage2.at(t, c, r); }
  double C3(int t, int c, int r) const { return images_.ComparisonImage3.at(t, c, r); }

  double SumT(int t, const Range& cols, const Range& rows) const { return Sum(images_.WorkingImage, t, cols, rows); }
  double SumC3(int t, const Range& cols, const Range& rows) const { return Sum(images_.ComparisonImage3, t, cols, rows); }

  double TruncSumT(int t, const Range& cols, const Range& rows) const {
    return TruncSum(images_.WorkingImage, t, cols, rows);
  }

  // Plain sum and trunc-Σ over any image: columns outermost, rows upward.
  static double Sum(const TervaloImage& image, int t, const Range& cols, const Range& rows);
  static double TruncSum(const TervaloImage& image, int t, const Range& cols, const Range& rows);

 private:
  const ReportImages& images_;
  int month_;
  std::int32_t reportTotal_;
};

}  // namespace tervalo::check
