#pragma once
// The sum rules of the two complaint forms and the words they are written in:
//
//   for (int r = 1; r <= 8; ++r)  // a loop rule: each failing index appends its line
//     if (k.SumB1({2, 4}, r) != k.B1(1, r)) k.AddCheckMessage({3}, "<text>", r, "<text>");
//
// Cells:   k.B1(c, r), k.B2(c, r): form 1 (block 1) and form 2 (block 2) of the working
//          image, column c, data row r.
// Sums:    k.SumB1(cols, rows), k.SumB2(cols, rows) over inclusive ranges, and Add32
//          for a few single cells: 32-bit integer sums that wrap around.
// Lines:   the appenders of the shared vocabulary (workbench/core/rule_vocabulary.h).
#include <cstdint>

#include "complaints/model/state.h"
#include "workbench/core/error_log.h"
#include "workbench/core/rule_vocabulary.h"

namespace brannoc::check {

using wb::rules::Add32;
using wb::rules::Range;
using wb::rules::Rule;
using wb::rules::RuleRecorder;
using enum wb::rules::Kind;
using enum wb::LineColour;

class RuleContext : public wb::rules::RuleLines {
 public:
  RuleContext(const BrannocImage& image, wb::ErrorLog& log, RuleRecorder* recorder = nullptr)
      : RuleLines(log, recorder), image_(image) {}

  std::int32_t B1(int c, int r) const { return image_.at(kForm1Block, c, r); }
  std::int32_t B2(int c, int r) const { return image_.at(kForm2Block, c, r); }
  std::int32_t SumB1(const Range& cols, const Range& rows) const {
    return wb::rules::SumCells(image_, kForm1Block, cols, rows);
  }
  std::int32_t SumB2(const Range& cols, const Range& rows) const {
    return wb::rules::SumCells(image_, kForm2Block, cols, rows);
  }

 private:
  const BrannocImage& image_;
};

// Rules 1 to 10 on the working image, in their order; every failed rule appends its
// line (counted) in the current colour, red while rules run.
void SumRules(RuleContext& k);

}  // namespace brannoc::check
