#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "statistics/check/rule_blocks.h"
#include "statistics/tests/rule_test_bench.h"
#include "workbench/core/error_log.h"

namespace tervalo::check {
namespace {

struct Cell {
  int t, c, r;
  double value;
};

constexpr std::int32_t kCountBefore = 7;  // what the blocks before this one counted
const std::set<int> kWarnings = {3, 9, 11, 12, 22, 24, 87};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

LineColour ExpectedColour(int rule) {
  if (rule == 3) return Green;
  if (rule == 2 || rule == 9 || rule == 11 || rule == 12 || rule == 22 || rule == 24 || rule == 87) return Fuchsia;
  return Red;
}

class FormaPRulesTest : public ::testing::Test, protected RuleBench {
 protected:
  // Runs the block on an empty report (which satisfies every rule outside the period
  // gate) with these cells set on top.
  void Run(const std::vector<Cell>& cells, int month = 5, std::int32_t reportTotal = 1) {
    images->WorkingImage.ZeroAll();
    for (const Cell& cell : cells) images->WorkingImage.at(cell.t, cell.c, cell.r) = cell.value;
    ClearLog(kCountBefore);
    RuleBench::Run(FormaPRules, month, reportTotal);
  }

  // Each fired rule wrote its line and a blank line, in its colour and weight, and
  // counted as its kind says; nothing else reached the log.
  void ExpectLinesAndCounters() {
    ASSERT_EQ(log.Lines().size(), 2 * recorder.fired.size());
    std::int32_t gross = 0;
    for (std::size_t i = 0; i < recorder.fired.size(); ++i) {
      const FiredRule& f = recorder.fired[i];
      const bool warning = kWarnings.contains(f.rule);
      EXPECT_EQ(f.kind, warning ? Warning : Gross) << f.rule;
      EXPECT_EQ(f.colour, ExpectedColour(f.rule)) << f.rule;
      EXPECT_EQ(f.bold, f.rule == 26) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i], (wb::ErrorLine{f.line, f.colour, f.bold})) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i + 1], (wb::ErrorLine{" ", f.colour, false})) << f.rule;
      if (!warning) ++gross;
    }
    EXPECT_EQ(log.GrossErrorCount, kCountBefore + gross);
    EXPECT_EQ(log.Form1EMErrorCount, 0);
    EXPECT_EQ(log.Colour(), Red);
    EXPECT_FALSE(log.Bold());
  }
};

// Each rule is broken at its loop's last index by a fixture that keeps every other
// rule satisfied. Where a table's row totals and column totals both hold the cell, the
// fixture moves a total as well, so that the same rule also fails at that index.
TEST_F(FormaPRulesTest, EachFixtureFiresItsRulesWithTheirNumbers) {
  struct Case {
    std::vector<Cell> cells;
    std::string fired;  // RuleRecorder::Summary: rule(numbers as printed)
    int month = 5;
    std::int32_t reportTotal = 1;
  };
  const Case cases[] = {
      {{}, ""},  // an empty report passes

      // ---- section I table 1 (table 14)
      {{{14, 9, 38, 1}}, "1(38,1,9)"},
      {{{4, 8, 3, 1}}, "2(8,8,3)"},
      {{{2, 3, 50, 1}}, "3(1,3,50)"},
      {{{14, 10, 7, 1}}, "4(10,7,4)"},
      {{{7, 8, 16, 1}}, "5(8,8,16)"},
      {{{7, 5, 14, 1}}, "6(4,5,16)"},
      {{{7, 4, 14, 1}}, "7(5,4,16)"},
      {{{7, 6, 14, 1}, {7, 8, 16, 1}, {7, 5, 16, 1}, {7, 4, 16, 1}},
       "5(6,6,16) 5(8,8,16) 6(4,5,16) 7(5,4,16)"},  // rules 6 and 7 after rule 5's loop
      {{{14, 4, 4, 1}, {14, 4, 5, 1}, {14, 9, 4, 1}, {14, 9, 5, 1}, {4, 4, 6, 1}, {7, 5, 16, 1}},
       ""},  // column 4 holds Forma 1-E column 5
      {{{14, 4, 4, 1}, {14, 4, 5, 1}, {14, 9, 4, 1}, {14, 9, 5, 1}, {4, 4, 6, 1}, {7, 4, 16, 1}},
       "6(4,5,16) 7(5,4,16)"},
      {{{14, 8, 11, 1}, {14, 9, 11, 1}}, "8(8,8,11)"},
      {{{14, 8, 14, 1}, {14, 9, 14, 1}}, "9(8,8,13)"},
      {{{14, 8, 14, 1}, {14, 9, 14, 1}, {14, 8, 13, 1}, {14, 9, 13, 1}}, ""},  // rule 9: equal passes
      {{{14, 8, 19, 1}, {14, 9, 19, 1}}, "10(8,8,18)"},
      {{{14, 8, 22, 1}, {14, 9, 22, 1}}, "11(8,8,21)"},
      {{{14, 8, 25, 1}, {14, 9, 25, 1}}, "12(8,8,24)"},
      {{{14, 8, 15, 1}, {14, 9, 15, 1}}, "13(8,8,14)"},
      {{{14, 8, 20, 1}, {14, 9, 20, 1}}, "14(8,8,19)"},
      {{{14, 8, 23, 1}, {14, 9, 23, 1}}, "15(8,8,22)"},
      {{{14, 8, 26, 1}, {14, 9, 26, 1}}, "16(8,8,25)"},
      {{{14, 8, 34, 1}, {14, 9, 34, 1}}, "17(8,8,34)"},
      {{{14, 8, 10, 1}, {14, 8, 11, -1}, {14, 7, 10, -1}, {14, 7, 11, 1}}, "18(8,8,8)"},
      {{{14, 8, 6, 1}, {14, 8, 7, -1}, {14, 7, 6, -1}, {14, 7, 7, 1}}, "19(8,8,4)"},
      {{{14, 8, 35, 1}, {14, 9, 35, 1}}, "20(8,8,34)"},
      {{{14, 8, 37, 1}, {14, 9, 37, 1}}, "21(8,8,36)"},
      {{{4, 8, 6, -1}}, "22(4,8,8)"},
      {{{14, 1, 14, 1}, {14, 9, 14, 1}, {14, 2, 11, 1}, {14, 9, 11, 1}},
       "9(1,1,13) 8(2,2,11)"},  // rules 8 to 22 share the loop
      {{{4, 8, 9, 5}}, "23(10,1,8) 24(10,1,8)"},
      {{{4, 8, 9, kNaN}}, "23(10,1,8) 24(10,1,8)"},  // a NaN in rule 23's condition
      {{{14, 10, 1, kNaN}}, "23(10,1,8) 24(10,1,8)"},  // and in its requirement
      {{{14, 10, 1, 1}}, "24(10,1,8)"},
      {{{4, 8, 9, -1}}, "24(10,1,8)"},                  // rule 23 asks only about a positive sum
      {{{4, 1, 9, 1}, {4, 8, 9, -1}}, ""},              // a sum of 0
      {{{4, 8, 9, 5}, {14, 10, 1, -5}}, "24(10,1,8)"},  // any figure satisfies rule 23
      {{{4, 1, 3, 1}}, "25(1,1,1)"},
      {{{4, 1, 3, 1}, {14, 1, 1, 1}, {14, 9, 1, 1}, {2, 3, 50, 1}}, ""},  // rule 25: equal passes
      {{{11, 8, 3, 1}}, "26(8,8,3)"},
      {{{11, 5, 3, 1}}, "26(4,5,3)"},  // the paired column
      {{{11, 4, 3, 1}}, "26(5,4,3)"},

      // ---- section I table 2 (table 15)
      {{{15, 9, 4, 1}, {15, 8, 4, -1}}, "27(9,9,4)"},
      {{{15, 9, 4, 1}, {15, 1, 4, 1}, {15, 9, 1, 1}, {15, 1, 1, 1}}, ""},  // rule 27: equal passes
      {{{15, 9, 8, 1}, {15, 8, 8, -1}}, "28(9,9,8)"},
      {{{15, 8, 4, -1}, {15, 8, 8, -1}, {15, 9, 4, 1}, {15, 9, 8, 1}}, "27(9,9,4) 28(9,9,8)"},
      {{{15, 1, 8, -1}}, "29(8,8,9)"},
      {{{15, 9, 9, 1}}, "30(9)"},
      {{{15, 2, 9, 1}}, "30(9) 31(2)"},
      {{{15, 2, 9, 0.6}, {15, 3, 9, 0.6}}, ""},  // the running value stays 0
      {{{15, 5, 9, kNaN}}, "30(9)"},             // a NaN poisons the running value
      {{{15, 2, 5, 1}, {15, 1, 5, 1}}, "31(2)"},
      {{{15, 2, 5, 0.6}, {15, 1, 5, 0.6}, {15, 2, 6, 0.6}, {15, 1, 6, 0.6}}, ""},

      // ---- section I table 3 (table 38)
      {{{38, 9, 5, 1}, {38, 1, 5, 1}}, "32(1,2,5) 32(9,2,5)"},
      {{{38, 9, 10, 1}, {38, 1, 10, 1}}, "33(1,7,10) 33(9,7,10)"},
      {{{38, 1, 10, 1}, {38, 1, 6, 1}}, "34(6,6,9) 34(10,10,9)"},

      // ---- section I table 4 (table 16)
      {{{16, 3, 1, -1}}, "35(3,3,3)"},
      {{{16, 2, 3, 1}, {16, 2, 2, -1}}, "36(3,3,1)"},
      {{{16, 3, 3, 1}, {16, 3, 2, -1}}, "37(3,3,1)"},
      {{{16, 2, 1, 1}}, "36(1,1,1) 35(2,2,3)"},                            // rules 35 to 37 share the loop
      {{{16, 1, 1, 1}, {16, 1, 2, 1}, {16, 2, 1, 1}, {16, 2, 2, 1}}, ""},  // rule 36: equal passes

      // ---- section I table 5 (table 17)
      {{{17, 9, 3, 1}, {17, 8, 3, -1}}, "38(9,9,3)"},
      {{{17, 9, 2, 1}, {17, 9, 3, 1}, {17, 1, 2, 1}, {17, 1, 3, 1}}, ""},  // rule 38: equal passes
      {{{17, 1, 3, -1}}, "39(3,3,9)"},

      // ---- section I table 6 (table 18)
      {{{18, 1, 7, -1}}, "40(7,7,9)"},
      {{{18, 8, 4, 1}, {18, 7, 4, -1}}, "41(8,8,3)"},
      {{{18, 8, 7, 1}, {18, 9, 7, -1}}, "42(8,7,2)"},
      {{{18, 8, 5, -1}, {18, 9, 5, 1}}, ""},  // rule 42 asks only about a positive sum
      {{{18, 8, 7, 1}, {18, 9, 7, -1}, {18, 8, 2, -1}, {18, 9, 2, 1}}, ""},
      {{{18, 8, 2, 1}, {18, 9, 2, -1}}, "43(8,8,5)"},
      {{{18, 8, 2, 1}, {18, 9, 2, -1}, {18, 8, 5, 1}, {18, 9, 5, -1}}, ""},
      {{{18, 2, 2, 1}, {18, 3, 7, 1}, {18, 9, 2, -1}, {18, 9, 7, -1}}, "43(2,2,5) 42(3,7,2)"},
      {{{18, 8, 7, kNaN}}, "40(7,7,9) 42(8,7,2)"},
      {{{18, 8, 5, kNaN}}, "40(5,5,9) 42(8,7,2) 43(8,8,5)"},
      {{{18, 8, 2, kNaN}}, "40(2,2,9) 42(8,7,2) 43(8,8,5)"},

      // ---- section I table 7 (table 19)
      {{{19, 1, 3, -1}}, "44(3,3,9)"},
      {{{19, 8, 3, 1}, {19, 9, 3, -1}}, "45(8,8,2)"},

      // ---- section II table 1 (table 20)
      {{{20, 1, 6, 1}, {20, 1, 1, 1}}, "46(1,1,7) 46(6,6,7)"},
      {{{20, 2, 6, 1}, {20, 2, 1, 1}}, "47(1,1,8) 47(6,6,8)"},
      {{{20, 19, 6, 1}, {20, 19, 1, 1}}, "48(1,1,17) 48(6,6,17)"},
      {{{20, 20, 6, 1}, {20, 20, 1, 1}}, "49(1,1,18) 49(6,6,18)"},
      {{{20, 20, 6, 1}, {20, 20, 1, 1}, {20, 1, 6, 1}, {20, 1, 1, 1}},
       "46(1,1,7) 49(1,1,18) 46(6,6,7) 49(6,6,18)"},  // rules 46 to 49 share the loop
      {{{20, 20, 6, 1}, {20, 18, 6, -1}}, "50(18,18,6) 50(20,20,6)"},

      // ---- section II table 1 continued (table 21)
      {{{21, 20, 2, 1}, {21, 2, 2, 1}}, "51(2,2,4) 51(20,20,4)"},
      {{{21, 20, 10, 1}, {21, 2, 10, 1}}, "52(2,2,9) 52(20,20,9)"},
      {{{21, 1, 11, 1}}, "53(11,11,19)"},
      {{{21, 2, 11, 1}}, "54(11,11,20)"},
      {{{21, 9, 10, 1}, {21, 9, 9, -1}}, "55(10,10,7)"},
      {{{21, 9, 10, 1}, {21, 9, 9, -1}, {21, 7, 10, 1}, {21, 7, 9, -1}, {21, 1, 10, 1}, {21, 1, 9, -1}},
       ""},  // rule 55: equal passes
      {{{21, 10, 10, 1}, {21, 10, 9, -1}}, "56(10,10,8)"},

      // ---- the period gate (tables 20 and 21)
      {{}, "57(2) 58(2)", 1},
      {{}, "57(2) 58(2)", 7},
      {{}, "", 1, 0},
      {{}, "", 7, -1},
      {{{21, 1, 1, 1}, {21, 1, 2, 1}, {21, 3, 1, 1}, {21, 3, 2, 1}}, "57(2)", 1},
      {{{20, 1, 1, 1}, {20, 1, 2, 1}, {20, 3, 1, 1}, {20, 3, 2, 1}}, "58(2)", 7},
      {{{20, 2, 1, -1},
        {20, 2, 2, -1},
        {20, 4, 1, -1},
        {20, 4, 2, -1},
        {21, 20, 1, 1},
        {21, 20, 2, 1},
        {21, 2, 1, 1},
        {21, 2, 2, 1}},
       "",
       7},  // any figure satisfies them

      // ---- section II table 2 (table 22)
      {{{22, 14, 12, 1}, {22, 2, 12, 1}}, "59(2,1,12) 59(14,1,12)"},
      {{{22, 14, 1, 3}, {22, 14, 2, 1.5}, {22, 14, 3, 1.5}, {22, 2, 1, 3}, {22, 2, 2, 1.5}, {22, 2, 3, 1.5}},
       "59(2,1,12) 59(14,1,12)"},  // the running value is 2
      {{{22, 14, 1, 2}, {22, 14, 2, 1.5}, {22, 14, 3, 1.5}, {22, 2, 1, 2}, {22, 2, 2, 1.5}, {22, 2, 3, 1.5}}, ""},
      {{{22, 1, 12, 1}, {22, 1, 1, 1}}, "60(1,1,13) 60(12,12,13)"},
      {{{22, 2, 12, 1}, {22, 2, 1, 1}}, "61(1,1,14) 61(12,12,14)"},

      // ---- section II table 2 continued (table 23)
      {{{23, 14, 7, 1}, {23, 2, 7, 1}}, "62(2,2,7) 62(14,14,7)"},
      {{{23, 14, 5, 1}, {23, 2, 5, 1}}, ""},  // row 5 is left out
      {{{23, 1, 7, 1}, {23, 1, 1, 1}}, "63(1,1,13) 63(7,7,13)"},
      {{{23, 2, 7, 1}, {23, 2, 1, 1}}, "64(1,1,14) 64(7,7,14)"},

      // ---- section II table 3 (table 24)
      {{{24, 1, 10, 1}, {24, 1, 1, 1}}, "65(1,1,5) 65(10,10,5)"},
      {{{24, 2, 10, 1}, {24, 2, 1, 1}}, "66(1,1,6) 66(10,10,6)"},
      {{{24, 6, 10, 1}, {24, 4, 10, -1}}, "67(4,4,10) 67(6,6,10)"},
      {{{24, 6, 9, 1}, {24, 2, 9, 1}}, ""},  // row 9 is left out

      // ---- section II table 4 (table 25)
      {{{25, 1, 6, 1}}, "68(6,6,7)"},
      {{{25, 2, 6, 1}}, "69(6,6,8)"},
      {{{25, 2, 1, 1}, {25, 1, 6, 1}}, "69(1,1,8) 68(6,6,7)"},  // rules 68 and 69 share the loop

      // ---- section II table 5 (table 26)
      {{{26, 8, 13, 1}}, "70(8,8,13)"},
      {{{26, 8, 1, 2}, {26, 8, 3, 1}, {26, 8, 8, 1}}, ""},
      {{{26, 8, 2, 1}, {26, 8, 7, 1}, {26, 8, 14, 1}}, ""},  // rows not summed

      // ---- section II table 6 (table 27), section III tables 1 and 2 (tables 39 and 40)
      {{{27, 3, 1, 1}}, "71(1,1,3)"},
      {{{27, 3, 2, 1}}, "72(2,2,3)"},
      {{{39, 1, 3, 1}}, "73(1,1,3)"},
      {{{39, 1, 12, 1}}, "74(1,9,12)"},
      {{{39, 1, 14, 1}}, "75(1,14,13)"},
      {{{39, 1, 14, 1}, {39, 1, 13, 1}}, ""},  // rule 75: equal passes
      {{{40, 1, 5, 1}}, "76(1,3,5)"},
      {{{40, 1, 9, 1}}, "77(1,7,9)"},

      // ---- section III table 3 (table 34)
      {{{34, 3, 4, 1}, {34, 1, 4, 1}}, "78(1,1,4) 78(3,3,4)"},
      {{{34, 1, 4, 1}, {34, 1, 1, 1}}, "79(1,1,3) 79(4,4,3)"},

      // ---- section III table 4 (table 41)
      {{{41, 1, 9, 1}, {41, 1, 7, 1}}, "80(7,7,7) 80(9,9,7)"},
      {{{41, 2, 9, 1}, {41, 2, 7, 1}}, "81(7,7,8) 81(9,9,8)"},
      {{{41, 8, 9, 1}, {41, 6, 9, -1}}, "82(6,6,9) 82(8,8,9)"},

      // ---- section III table 7 and its continuations (tables 28, 35 and 36)
      {{{28, 3, 1, 1}}, "83(1,1,3)"},
      {{{35, 4, 7, 1}, {35, 1, 7, 1}}, "84(1,1,7) 84(4,4,7)"},
      {{{35, 1, 7, 1}, {35, 1, 1, 1}}, "85(1,1,4) 85(7,7,4)"},
      {{{36, 6, 3, 1}, {36, 1, 3, 1}}, "86(1,1,3) 86(6,6,3)"},
      {{{36, 1, 3, 1}, {36, 1, 1, 1}}, "87(1,1,6) 87(3,3,6)"},
      {{{36, 5, 3, 1}, {36, 5, 1, 1}}, "88(1,1,5) 88(3,3,5)"},
      {{{36, 1, 3, 1}, {36, 1, 1, 1}, {36, 5, 3, 1}, {36, 5, 1, 1}},
       "87(1,1,6) 88(1,1,5) 87(3,3,6) 88(3,3,5)"},  // rules 87 and 88 share the loop

      // ---- section IV table 1 (table 30)
      {{{30, 12, 14, 1}}, "89(12,12,14)"},
      {{{30, 12, 13, -1}}, ""},  // row 13 is left out
      {{{30, 12, 13, 1}}, "90(12,12,12)"},
      {{{30, 12, 13, 1}, {30, 12, 12, 1}, {30, 12, 1, 1}}, ""},      // rule 90: equal passes
      {{{30, 1, 13, 1}, {30, 2, 14, -1}}, "90(1,1,12) 89(2,2,14)"},  // rules 89 and 90 share the loop
      {{{30, 2, 14, 1}, {30, 2, 2, -1}}, "91(14,14,1)"},
      {{{30, 3, 14, 1}, {30, 3, 2, -1}}, "92(14,14,1)"},

      // ---- section IV tables 2 and 3 (tables 31 and 32)
      {{{32, 1, 23, 1}}, "93(1,1,23)"},
      {{{32, 2, 23, -1}}, "94(2,1,23)"},
      {{{31, 1, 9, 1}}, "95(1,9,8)"},
      {{{31, 1, 10, 1}}, "96(1,11,10)"},
      {{{31, 1, 17, 1}}, "97(1,15,17)"},
      {{{31, 1, 20, 1}}, "98(1,18,20)"},
      {{{31, 1, 18, 1}, {31, 1, 19, 1}}, "99(1,18,15)"},
      {{{30, 1, 1, 1}, {30, 1, 14, 1}}, "100(1,1,1)"},
      {{{30, 2, 1, -1}, {30, 2, 14, -1}}, "101(1,2,1)"},
      {{{30, 3, 1, -1}, {30, 3, 14, -1}}, "102(1,3,1)"},
      {{{32, 1, 9, 1}}, "103(1,1,9)"},
      {{{32, 2, 9, -1}}, "104(2,2,9)"},
      {{{32, 1, 19, 1}}, "105(1,1,19)"},
      {{{32, 2, 19, -1}}, "106(2,2,19)"},
      {{{30, 1, 8, 1}, {30, 1, 1, 1}, {31, 1, 1, 1}, {31, 1, 11, 1}, {32, 1, 20, 1}}, "107(1,8,1)"},
      {{{30, 2, 8, -1}, {30, 2, 1, -1}, {31, 1, 2, -1}, {32, 2, 20, -1}}, "108(2,8,1)"},
      {{{32, 1, 23, -1}, {32, 1, 22, 1}}, "109(23,23,2)"},

      // ---- section I table 1 against section IV table 3 (tables 14 and 32)
      {{{14, 9, 6, 1}, {14, 1, 6, 1}, {14, 1, 4, 1}, {14, 9, 4, 1}, {7, 1, 14, 1}, {4, 1, 6, 1}}, "110(6,9,14)"},
      {{{14, 9, 10, 1}, {14, 1, 10, 1}, {14, 1, 8, 1}, {14, 9, 8, 1}, {4, 1, 6, 1}}, "111(10,9,17)"},

      // ---- section V (table 33)
      {{{33, 1, 3, 1}}, "112(1,1,3)"},
      {{{33, 1, 9, 1}}, "113(1,5,9)"},
      {{{33, 1, 18, 1}}, "114(1,1,18)"},
      {{{33, 1, 18, 1}, {33, 1, 4, 1}}, ""},  // rule 114: equal passes
      {{{33, 1, 18, kNaN}}, "114(1,1,18)"},
      {{{33, 1, 10, kNaN}}, ""},  // row 10 is in no rule
  };
  std::set<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fired + " month " + std::to_string(c.month) + " total " + std::to_string(c.reportTotal));
    Run(c.cells, c.month, c.reportTotal);
    EXPECT_EQ(recorder.Summary(), c.fired);
    ExpectLinesAndCounters();
    for (const int rule : recorder.Rules()) seen.insert(rule);
  }
  EXPECT_EQ(seen.size(), 114u);  // every rule has fired somewhere above
}

TEST_F(FormaPRulesTest, TheEmptyFormsFailOnlyInTheAnnualAndHalfYearReport) {
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    Run({}, month, 1);
    EXPECT_EQ(recorder.Summary(), month == 1 || month == 7 ? "57(2) 58(2)" : "");
    ExpectLinesAndCounters();
    Run({}, month, 0);  // an empty report total
    EXPECT_EQ(recorder.Summary(), "");
  }
}

TEST_F(FormaPRulesTest, WarningsLeaveGrossErrorCountAsItWas) {
  Run({{2, 3, 50, 1},
       {14, 8, 14, 1},
       {14, 9, 14, 1},
       {14, 8, 22, 1},
       {14, 9, 22, 1},
       {14, 8, 25, 1},
       {14, 9, 25, 1},
       {4, 8, 6, -1},
       {14, 10, 1, 1},
       {36, 1, 3, 1},
       {36, 1, 1, 1}});
  EXPECT_EQ(recorder.Summary(), "3(1,3,50) 9(8,8,13) 11(8,8,21) 12(8,8,24) 22(4,8,8) 24(10,1,8) 87(1,1,6) 87(3,3,6)");
  ExpectLinesAndCounters();
  EXPECT_EQ(log.Lines().size(), 16u);
  EXPECT_EQ(log.GrossErrorCount, kCountBefore);

  // Rule 10 is worded like the warnings of rules 9, 11 and 12 but counts.
  Run({{14, 8, 19, 1}, {14, 9, 19, 1}});
  EXPECT_EQ(recorder.Summary(), "10(8,8,18)");
  EXPECT_EQ(log.GrossErrorCount, kCountBefore + 1);

  // Rules 23 and 24 fail together; only rule 23 counts.
  Run({{4, 8, 9, 5}});
  EXPECT_EQ(recorder.Summary(), "23(10,1,8) 24(10,1,8)");
  EXPECT_EQ(log.GrossErrorCount, kCountBefore + 1);
}

TEST_F(FormaPRulesTest, Rule26LinesAreBoldAndTheBoldEndsWithEachLine) {
  Run({{11, 2, 3, 1}, {11, 6, 3, 1}, {15, 9, 9, 1}});
  EXPECT_EQ(recorder.Summary(), "26(2,2,3) 26(6,6,3) 30(9)");
  ASSERT_EQ(log.Lines().size(), 6u);
  const bool expected[] = {true, false, true, false, false, false};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(log.Lines()[i].bold, expected[i]) << i;
  ExpectLinesAndCounters();
}

TEST_F(FormaPRulesTest, LinesHoldTheTextsAndNumbersByteForByte) {
  struct Case {
    std::vector<Cell> cells;
    int month;
    std::string line;
    LineColour colour;
    std::size_t lines = 2;  // the first line is checked
  };
  const Case cases[] = {
      {{{14, 9, 38, 1}},
       5,
       "П ФОРМАСЫ,  1-ъи бюлмя A ъядвяли "
       "38"
       "  сятр    "
       "1"
       "+2+3+4+5+6+7+8 сцтун = "
       "9"
       " ъу сцтун",
       Red},
      {{{2, 3, 50, 1}},
       5,
       "П ФОРМАСЫ,  1-ъи бюлмя A ъядвяли "
       "1"
       "-ъи  сцтун 1-ъи сятир =  Fорма  2-E  1-ъи бюлмя  "
       "3"
       "-ъи сцтун "
       "50"
       "-ъи сятир (Йохлайын, бу  бязян сящв дейил  вя галыр)",
       Green},
      {{{4, 8, 6, -1}},
       5,
       "П ФОРМАСЫ,  1-ъи бюлмя A ъядвяли   "
       "4"
       "  сятр. + 8-ъи сят.  "
       "8"
       " сцтун кичик бярабяр олмалыдыр- 1Е формасы 1 бюлмя  2-ъи ъядвял  "
       "8"
       " ъи сцтун 6 сятир",
       Fuchsia},
      {{{11, 4, 3, 1}},
       5,
       "П ФОРМАСЫ,  1-ъи бюлмя A ъядвяли "
       "5"
       "-ъи  сцтун 15-ъц сятир <  Fорма 1-E,   2-ъи бюлмя 5-ъи ъядвял,    "
       "4"
       "-ъц сцтун "
       "3"
       "-ъц сятир   ",
       Red},
      {{{15, 9, 9, 1}},
       5,
       "P ФОРМАСЫ,   "
       "9"
       "  сят.   (1 ъи бюлмя 2-ъи ъядвял ) анъаг 1-ъи сцтунда рягям ола биляр ",
       Red},
      {{{20, 1, 1, 1}, {20, 1, 2, 1}, {20, 3, 1, 1}, {20, 3, 2, 1}},
       1,
       "П ФОРМАСЫ,   "
       "2"
       "-ъи болмя 1-ъи ъядялин арды  - Дювлят иттищамы сащяляри долдурулмайыб !! Щямин сащялярин каьыз формасында вя електрон формада тяртиб едилмяси зяруридир! ",
       Red},
      {{{20, 19, 6, 1}, {20, 19, 1, 1}},
       5,
       "П ФОРМАСЫ,  2-ъи бюлмя 1-ъи ъядвял   "
       "1"
       "-ъи  сятир 7-ъи сцтун  =   "
       "1"
       "-ъи сятир  9+11+13+14-1+15+"
       "17"
       "-ъи сцтун ",
       Red,
       4},
      {{{36, 1, 3, 1}, {36, 1, 1, 1}},
       5,
       "П ФОРМАСЫ,  3-ъц бюлмя 7-ъи ъядвялин арды (3) "
       "1"
       "-ъи  сятир 1-ъи сцтун  =   "
       "1"
       "-ъи сятир  2+"
       "6"
       "-ъи сцтун - Йохлайын, бу бязян сящв дейил! ",
       Fuchsia,
       4},
      {{{32, 1, 23, -1}, {32, 1, 22, 1}},
       5,
       "П ФОРМАСЫ,  4-ъц бюлмя 3-ъц ъядвял   "
       "23"
       "-ъи  сятир 3-ъц сцтун  <=   "
       "23"
       "-ъи сятир "
       "2"
       "-ъи сцтун ",
       Red},
      {{{33, 1, 18, 1}},
       5,
       "П ФОРМАСЫ,  5-ъи бюл. "
       "1"
       "-ъи  сцт.  "
       "1"
       "+4+5-ъи сят. >= 11+12+...+"
       "18"
       "-ъи сят.",
       Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.cells, c.month);
    ASSERT_EQ(log.Lines().size(), c.lines);
    EXPECT_EQ(log.Lines()[0].text, c.line);
    EXPECT_EQ(log.Lines()[0].colour, c.colour);
    EXPECT_EQ(log.Lines()[1], (wb::ErrorLine{" ", c.colour, false}));
  }
}

}  // namespace
}  // namespace tervalo::check
