#include "statistics/check/rule_vocabulary.h"

#include <cmath>

#include "statistics/tables/all_tables.h"
#include "workbench/core/cell_number.h"

namespace tervalo::check {

namespace {

bool EitherNaN(double a, double b) { return std::isnan(a) || std::isnan(b); }

}  // namespace

Truth Eq(double a, double b) { return Truth(a == b, EitherNaN(a, b)); }
Truth Ne(double a, double b) { return Truth(a != b, EitherNaN(a, b)); }
Truth Le(double a, double b) { return Truth(a <= b, EitherNaN(a, b)); }
Truth Ge(double a, double b) { return Truth(a >= b, EitherNaN(a, b)); }
Truth Lt(double a, double b) { return Truth(a < b, EitherNaN(a, b)); }
Truth Gt(double a, double b) { return Truth(a > b, EitherNaN(a, b)); }
bool Empty(double value) { return value == 0; }

bool Whole(double value) {
  constexpr double kLimit = 2147483648.0;  // 2^31
  if (!(std::fabs(value) < kLimit)) return false;  // NaN, infinities, too large
  return static_cast<double>(wb::TruncateToInt32(value)) == value;
}

std::int32_t Trunc(double value) { return wb::TruncateToInt32(value); }

void TruncatingSum::Add(double value) {
  if (std::isnan(value)) nan_ = true;
  sum_ = wb::TruncateToInt32(static_cast<double>(sum_) + value);
}

double TruncatingSum::Value() const { return nan_ ? std::nan("") : static_cast<double>(sum_); }

Label RowLabel(int table, int row) {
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
  TruncatingSum sum;
  const std::vector<int> rowIndices = rows.Indices();
  for (const int c : cols.Indices())
    for (const int r : rowIndices) sum.Add(image.at(t, c, r));
  return sum.Value();
}

}  // namespace tervalo::check
