/*
 * Implements the out-of-line words of the rule vocabulary. The whole-number test and truncation
 * sit on the shared 32-bit truncation, and the trunc-Σ result turns a poisoned sum into NaN. The
 * table-view labels fall back to the plain index, and the context's two sums hand the cell walk to
 * the shared walkers.
 */
#include "statistics/check/rule_vocabulary.h"

#include <cmath>

#include "statistics/tables/all_tables.h"
#include "workbench/core/cell_number.h"

namespace tervalo::check {

bool Whole(double value) {
  // The magnitude test runs before the truncation because values of 2^31 and more saturate, and it
  // is written negated so that NaN, for which every comparison is false, also returns false.
  // Worked case: 2.5 truncates to 2, and 2.0 != 2.5, so it is not whole.
  constexpr double kLimit = 2147483648.0;  // 2^31
  if (!(std::fabs(value) < kLimit)) return false;  // NaN, infinities, too large
  return static_cast<double>(wb::TruncateToInt32(value)) == value;
}

std::int32_t Trunc(double value) { return wb::TruncateToInt32(value); }

// Once a NaN was added the integer no longer means anything, so NaN is returned and every relation
// on the sum fails.
double TruncatingSum::Value() const { return nan_ ? std::nan("") : static_cast<double>(sum_); }

Label RowLabel(int table, int row) {
  // A table with no view layout falls back to the index as text: row 7 prints "7".
  if (const ViewLayout* layout = FindViewLayout(table)) return {tervalo::RowLabel(*layout, row)};
  return {std::to_string(row)};
}

Label ColumnLabel(int table, int column) {
  if (const ViewLayout* layout = FindViewLayout(table)) return {tervalo::ColumnLabel(*layout, column)};
  return {std::to_string(column)};
}

RuleContext::RuleContext(const ReportImages& images, int month, std::int32_t reportTotal, wb::ErrorLog& log,
                         RuleRecorder* recorder)
    : RuleLines(log, recorder), images_(images), month_(month), reportTotal_(reportTotal) {}

double RuleContext::Sum(const TervaloImage& image, int t, const Range& cols, const Range& rows) {
  return wb::rules::SumCells(image, t, cols, rows);
}

double RuleContext::TruncSum(const TervaloImage& image, int t, const Range& cols, const Range& rows) {
  // A zero added leaves the running integer as it is.
  TruncatingSum sum;
  wb::rules::ForEachNonZeroCell(image, t, cols, rows, [&sum](double value) { sum.Add(value); });
  return sum.Value();
}

}  // namespace tervalo::check
