#include "statistics/check/rule_vocabulary.h"

#include <cmath>
#include <stdexcept>

#include "statistics/tables/all_tables.h"
#include "workbench/core/cell_number.h"

namespace tervalo::check {

bool Eq(double a, double b) { return a == b; }
bool Ne(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a != b; }
bool Le(double a, double b) { return a <= b; }
bool Ge(double a, double b) { return a >= b; }
bool Lt(double a, double b) { return a < b; }
bool Gt(double a, double b) { return a > b; }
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

Range Range::Except(std::initializer_list<int> indices) const {
  Range range = *this;
  for (const int index : indices) {
    if (range.exceptCount_ == static_cast<int>(range.except_.size()))
      throw std::length_error("too many indices left out of a range");
    range.except_[static_cast<std::size_t>(range.exceptCount_++)] = index;
  }
  return range;
}

bool Range::Excluded(int index) const {
  for (int i = 0; i < exceptCount_; ++i)
    if (except_[static_cast<std::size_t>(i)] == index) return true;
  return false;
}

std::vector<int> Range::Indices() const {
  std::vector<int> indices;
  if (step_ <= 0) throw std::invalid_argument("a range steps upward");
  for (int i = first_; i <= last_; i += step_)
    if (!Excluded(i)) indices.push_back(i);
  return indices;
}

Label RowLabel(int table, int row) {
  if (const TableLayout* layout = FindTableLayout(table)) return {tervalo::RowLabel(*layout, row)};
  return {std::to_string(row)};
}

Label ColumnLabel(int table, int column) {
  if (const TableLayout* layout = FindTableLayout(table)) return {tervalo::ColumnLabel(*layout, column)};
  return {std::to_string(column)};
}

std::vector<int> RuleRecorder::Rules() const {
  std::vector<int> rules;
  for (const FiredRule& f : fired) rules.push_back(f.rule);
  return rules;
}

std::string RuleRecorder::Summary() const {
  std::string summary;
  for (const FiredRule& f : fired) {
    if (!summary.empty()) summary += ' ';
    summary += std::to_string(f.rule);
    summary += '(';
    for (std::size_t i = 0; i < f.numbers.size(); ++i) {
      if (i > 0) summary += ',';
      summary += f.numbers[i];
    }
    summary += ')';
  }
  return summary;
}

RuleContext::RuleContext(const ReportImages& images, int month, std::int32_t reportTotal, wb::ErrorLog& log,
                         RuleRecorder* recorder)
    : images_(images), month_(month), reportTotal_(reportTotal), log_(log), recorder_(recorder) {}

double RuleContext::Sum(const TervaloImage& image, int t, const Range& cols, const Range& rows) {
  double sum = 0;
  const std::vector<int> rowIndices = rows.Indices();
  for (const int c : cols.Indices())
    for (const int r : rowIndices) sum += image.at(t, c, r);
  return sum;
}

double RuleContext::TruncSum(const TervaloImage& image, int t, const Range& cols, const Range& rows) {
  TruncatingSum sum;
  const std::vector<int> rowIndices = rows.Indices();
  for (const int c : cols.Indices())
    for (const int r : rowIndices) sum.Add(image.at(t, c, r));
  return sum.Value();
}

void RuleContext::Write(const Rule& rule, std::initializer_list<Piece> pieces) {
  std::string line;
  FiredRule fired;
  for (const Piece& piece : pieces) {
    line += piece.text;
    if (piece.isNumber) fired.numbers.emplace_back(piece.text);
  }
  line = wb::BuildMessageLine({line});  // the line's capacity

  if (rule.kind == Gross1EM) log_.RaiseForm1EM();
  if (rule.colour) log_.SetColour(*rule.colour);
  const bool boldBefore = log_.Bold();
  if (rule.bold) log_.SetBold(true);
  fired.colour = log_.Colour();
  fired.bold = log_.Bold();
  // The bold ends with the rule's line; its blank line is plain.
  log_.Append(line);
  if (rule.bold) log_.SetBold(boldBefore);
  if (rule.kind != None) log_.RaiseGross();
  log_.Append(" ");
  log_.SetColour(Red);
  if (rule.kind == Warning) log_.LowerGross();

  if (recorder_ != nullptr) {
    fired.rule = rule.number;
    fired.kind = rule.kind;
    fired.line = std::move(line);
    recorder_->fired.push_back(std::move(fired));
  }
}

namespace {
// A number piece's text and whether it is recorded.
std::string_view N(const MessageNumber& n) { return n.text(); }
}  // namespace

void RuleContext::AddCheckMessage(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}});
}

void RuleContext::AddCheckMessage2(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                   MessageNumber n2, MessageText t3) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}});
}

void RuleContext::AddCheckMessage3(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                   MessageNumber n2, MessageText t3, MessageNumber n3, MessageText t4) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}, {N(n3), true}, {t4.text(), t4.isLabel()}});
}

void RuleContext::AddCheckMessage4(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                   MessageNumber n2, MessageText t3, MessageNumber n3, MessageText t4,
                                   MessageNumber n4, MessageText t5) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}, {N(n3), true}, {t4.text(), t4.isLabel()}, {N(n4), true},
               {t5.text(), t5.isLabel()}});
}

void RuleContext::AddCheckMessageText(const Rule& rule, MessageText t1, MessageText t2, MessageText t3,
                                      MessageNumber n1, MessageText t4, MessageNumber n2, MessageText t5) {
  Write(rule, {{t1.text(), t1.isLabel()}, {t2.text(), t2.isLabel()}, {t3.text(), t3.isLabel()}, {N(n1), true},
               {t4.text(), t4.isLabel()}, {N(n2), true}, {t5.text(), t5.isLabel()}});
}

}  // namespace tervalo::check
