// The ten sum rules of the complaint forms, tested through the recorder: which rule
// fired for which column or row, in which order, and the lines as the users see them.
#include "complaints/check/sum_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace brannoc::check {
namespace {

struct RuleBench {
  RuleBench() { log.SetColour(wb::LineColour::Red); }
  void Run() {
    RuleContext k(*image, log, &recorder);
    SumRules(k);
  }
  std::unique_ptr<BrannocImage> image = std::make_unique<BrannocImage>();
  wb::ErrorLog log;
  RuleRecorder recorder;
};

struct Cell {
  int b, c, r;
  std::int32_t value;
};

TEST(SumRulesTest, EachRuleFiresForItsColumnOrRowInOrder) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::vector<Cell> cells;
    std::string fired;
  };
  const Case cases[] = {
      {{}, ""},
      // Form 1, column 3: rows 1 + 7 = 15, not 14; rows 2, 4, 5, 6 add to 0, not 10;
      // in rows 1, 7 and 8 columns 2..4 hold what column 1 does not.
      {{{1, 3, 1, 10}, {1, 3, 7, 5}, {1, 3, 8, 14}}, "1(3) 2(3) 3(1) 3(7) 3(8)"},
      // Rules 3 and 5 of the same row fire one after the other.
      {{{1, 1, 2, 5}, {1, 5, 2, 2}, {1, 6, 2, 3}}, "2(1) 2(5) 2(6) 3(2) 5(2)"},
      {{{1, 6, 8, 1}}, "1(6) 4(8)"},
      {{{1, 14, 3, 1}}, "5(3)"},
      // Rules 1 and 2 run to column 17, beyond form 1; nothing looks further.
      {{{1, 17, 1, 1}}, "1(17) 2(17)"},
      {{{1, 18, 1, 1}, {1, 15, 3, 9}}, ""},
      {{{2, 3, 2, 1}}, "6(3) 10(2,2,1)"},
      {{{2, 4, 34, 1}}, "7(4)"},
      {{{2, 2, 29, 1}, {2, 2, 28, 1}}, ""},
      {{{2, 2, 32, 1}}, "8(2)"},
      {{{2, 7, 45, 1}}, "9(7)"},
      {{{2, 8, 1, 1}, {2, 2, 26, 1}}, ""},
      {{{2, 1, 25, 1}}, "10(25,2,1)"},
      // Blocks 3 to 5 hold no rule.
      {{{3, 1, 1, 1}, {5, 3, 8, 7}}, ""},
      // 32-bit sums wrap around: MAX + 1 equals MIN, so row 1's rule 3 holds.
      {{{1, 2, 1, kMax}, {1, 3, 1, 1}, {1, 1, 1, kMin}, {1, 1, 8, kMin}, {1, 2, 8, kMax}, {1, 3, 8, 1},
        {1, 5, 1, kMin}, {1, 5, 8, kMin}, {1, 7, 1, kMin}, {1, 7, 8, kMin}},
       "2(1) 2(2) 2(3) 2(5) 2(7)"},
  };
  for (const Case& c : cases) {
    RuleBench b;
    for (const Cell& cell : c.cells) b.image->at(cell.b, cell.c, cell.r) = cell.value;
    b.Run();
    EXPECT_EQ(b.recorder.Summary(), c.fired) << "case " << (&c - cases);
    EXPECT_EQ(b.log.GrossErrorCount, static_cast<std::int32_t>(b.recorder.fired.size()));
  }
}

TEST(SumRulesTest, LinesAsTheUsersSeeThem) {
  RuleBench b;
  b.image->at(1, 3, 1) = 10;
  b.image->at(1, 3, 7) = 5;
  b.image->at(1, 3, 8) = 14;
  b.image->at(1, 1, 1) = 10;  // rule 3 holds in row 1 ...
  b.image->at(1, 5, 1) = 10;  // ... and rule 4
  b.image->at(1, 7, 1) = 10;  // ... and rule 5; they bring rules 1 and 2 for columns 1, 5 and 7
  b.image->at(2, 1, 12) = 4;
  b.image->at(2, 2, 12) = 1;
  b.image->at(2, 3, 12) = 1;
  b.image->at(2, 4, 12) = 1;
  b.log.SetColour(wb::LineColour::Blue);  // rule 10 turns red itself; the others take the current colour
  b.log.GrossErrorCount = 3;
  b.Run();
  const std::string kRule1Column3 =
      "Brannoc -1 нюмряли форма ,  3  сцт. цзря   1+7 сятирлярин ъями бярабяр дейил  = 8-ъи сятир. ";
  const std::string kRule2Column3 =
      "Brannoc -1 нюмряли форма   ,  3  сцт. цзря   2+4+5+6 сятирлярин ъями бярабяр дейил  = 1-ъи сятир. ";
  const std::string kRule10Row12 =
      "Brannoc -2 нюмряли форма, 12  сятр    2+3+4 сцтун = 1 ъи сцтуна";
  ASSERT_EQ(b.recorder.Rules(), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 10})) << b.recorder.Summary();
  const std::vector<wb::ErrorLine>& lines = b.log.Lines();
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[2], (wb::ErrorLine{kRule1Column3, wb::LineColour::Red, false}));
  EXPECT_EQ(lines[10], (wb::ErrorLine{kRule2Column3, wb::LineColour::Red, false}));
  EXPECT_EQ(lines[20], (wb::ErrorLine{kRule10Row12, wb::LineColour::Red, false}));
  EXPECT_EQ(lines[0].colour, wb::LineColour::Blue);  // the first line and its blank line
  EXPECT_EQ(lines[1], (wb::ErrorLine{" ", wb::LineColour::Blue, false}));
  for (std::size_t i = 3; i < lines.size(); i += 2)
    EXPECT_EQ(lines[i], (wb::ErrorLine{" ", wb::LineColour::Red, false}));
  EXPECT_EQ(b.log.GrossErrorCount, 3 + 11);
}

}  // namespace
}  // namespace brannoc::check
