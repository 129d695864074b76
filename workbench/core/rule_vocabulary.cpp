/*
 * Implements ranges, the recorder and the line appenders. Every AddCheckMessage variant packs its
 * texts and numbers into pieces and hands them to Write. Write builds the line, drives the error
 * log's colour, weight and counters in a fixed order, and records the fired rule when a recorder
 * is attached.
 */
#include "workbench/core/rule_vocabulary.h"

#include <stdexcept>
#include <utility>

namespace wb::rules {

Range Range::Except(std::initializer_list<int> indices) const {
  Range range = *this;
  for (const int index : indices) {
    // Works on a copy, so the range it was called on stays unchanged even when this throws; at
    // most eight indices may be left out, and a duplicate takes a slot of its own.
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

void Range::CheckStep() const {
  // A step of 0 or below would never carry ForEach's loop past last, so walking such a range
  // throws instead.
  if (step_ <= 0) throw std::invalid_argument("a range steps upward");
}

std::vector<int> Range::Indices() const {
  std::vector<int> indices;
  // Built through ForEach, so a range that does not step upward throws here too.
  ForEach([&indices](int i) { indices.push_back(i); });
  return indices;
}

std::vector<int> RuleRecorder::Rules() const {
  std::vector<int> rules;
  for (const FiredRule& f : fired) rules.push_back(f.rule);
  return rules;
}

std::string RuleRecorder::Summary() const {
  std::string summary;
  for (const FiredRule& f : fired) {
    // Fired rule 28 with numbers 33 and 1 gives "28(33,1)"; fired rules are separated by single
    // spaces.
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

void RuleLines::Write(const Rule& rule, std::initializer_list<Piece> pieces) {
  std::string line;
  FiredRule fired;
  for (const Piece& piece : pieces) {
    line += piece.text;
    // A label text arrives with isNumber set to true, so it is recorded among the numbers beside
    // the number pieces.
    if (piece.isNumber) fired.numbers.emplace_back(piece.text);
  }
  line = BuildMessageLine({line});  // the line's capacity

  // Form1EM is raised before the line. The gross count is raised after it for every kind but None,
  // and a warning lowers it again after the blank line, leaving the count unchanged.
  if (rule.kind == Kind::Gross1EM) log_.RaiseForm1EM();
  if (rule.colour) log_.SetColour(*rule.colour);
  const bool boldBefore = log_.Bold();
  if (rule.bold) log_.SetBold(true);
  // Recorded after the rule's own colour and bold are applied, so the record shows the colour and
  // weight the line was written in.
  fired.colour = log_.Colour();
  fired.bold = log_.Bold();
  // The bold ends with the rule's line; its blank line is plain.
  log_.Append(line);
  if (rule.bold) log_.SetBold(boldBefore);
  if (rule.kind != Kind::None) log_.RaiseGross();
  log_.Append(" ");
  // Whatever colour the rule set, later lines go back to red.
  log_.SetColour(LineColour::Red);
  if (rule.kind == Kind::Warning) log_.LowerGross();

  // Without a recorder the line is still written; only the record is dropped.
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

void RuleLines::AddCheckMessage(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}});
}

void RuleLines::AddCheckMessage2(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                 MessageNumber n2, MessageText t3) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}});
}

void RuleLines::AddCheckMessage3(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                 MessageNumber n2, MessageText t3, MessageNumber n3, MessageText t4) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}, {N(n3), true}, {t4.text(), t4.isLabel()}});
}

void RuleLines::AddCheckMessage4(const Rule& rule, MessageText t1, MessageNumber n1, MessageText t2,
                                 MessageNumber n2, MessageText t3, MessageNumber n3, MessageText t4,
                                 MessageNumber n4, MessageText t5) {
  Write(rule, {{t1.text(), t1.isLabel()}, {N(n1), true}, {t2.text(), t2.isLabel()}, {N(n2), true},
               {t3.text(), t3.isLabel()}, {N(n3), true}, {t4.text(), t4.isLabel()}, {N(n4), true},
               {t5.text(), t5.isLabel()}});
}

void RuleLines::AddCheckMessageText(const Rule& rule, MessageText t1, MessageText t2, MessageText t3,
                                    MessageNumber n1, MessageText t4, MessageNumber n2, MessageText t5) {
  Write(rule, {{t1.text(), t1.isLabel()}, {t2.text(), t2.isLabel()}, {t3.text(), t3.isLabel()}, {N(n1), true},
               {t4.text(), t4.isLabel()}, {N(n2), true}, {t5.text(), t5.isLabel()}});
}

}  // namespace wb::rules
