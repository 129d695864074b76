#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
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
const std::set<int> kWarnings = {5, 10, 21, 67, 83};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

LineColour ExpectedColour(int rule) {
  if (rule == 10) return Blue;
  if (rule == 5 || rule == 41 || rule == 67 || rule == 83 || rule == 85) return Fuchsia;
  return Red;
}

class Forma1EM2E1ERulesTest : public ::testing::Test, protected RuleBench {
 protected:
  // Runs the block on a report that satisfies every rule (table 42 holds one figure,
  // the rest is empty) with these cells set on top.
  void Run(const std::vector<Cell>& cells, int month = 5) {
    images->WorkingImage.ZeroAll();
    images->WorkingImage.at(42, 1, 1) = 1;
    for (const Cell& cell : cells) images->WorkingImage.at(cell.t, cell.c, cell.r) = cell.value;
    ClearLog(kCountBefore);
    RuleBench::Run(Forma1EMTable2Forma2EForma1ERules, month);
  }

  // Each fired rule wrote its line and a blank line, in its colour, and counted as its
  // kind says; nothing else reached the log.
  void ExpectLinesAndCounters() {
    ASSERT_EQ(log.Lines().size(), 2 * recorder.fired.size());
    std::int32_t gross = 0;
    for (std::size_t i = 0; i < recorder.fired.size(); ++i) {
      const FiredRule& f = recorder.fired[i];
      const bool warning = kWarnings.contains(f.rule);
      EXPECT_EQ(f.kind, warning ? Warning : Gross) << f.rule;
      EXPECT_EQ(f.colour, ExpectedColour(f.rule)) << f.rule;
      EXPECT_FALSE(f.bold) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i], (wb::ErrorLine{f.line, f.colour, false})) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i + 1].text, " ") << f.rule;
      if (!warning) ++gross;
    }
    EXPECT_EQ(log.GrossErrorCount, kCountBefore + gross);
    EXPECT_EQ(log.Form1EMErrorCount, 0);
    EXPECT_EQ(log.Colour(), Red);
  }
};

TEST_F(Forma1EM2E1ERulesTest, EachFixtureFiresItsRulesWithTheirNumbers) {
  struct Case {
    std::vector<Cell> cells;
    std::string fired;  // RuleRecorder::Summary: rule(numbers and labels as printed)
    int month = 5;
  };
  const Case cases[] = {
      {{}, ""},  // a report that satisfies every rule

      // ---- table 42 (Forma 1-EM table 2); data column 9 is labelled 8, column 3 "2-1"
      {{{42, 9, 1, 1}, {42, 9, 2, 1}}, "1(8,5,12)"},
      {{{42, 9, 3, 1}}, "2(8,6,13)"},
      {{{42, 9, 2, 1}, {42, 9, 8, 1}}, "3(8,1,2)"},
      {{{42, 1, 2, 1}, {42, 1, 8, 1}}, ""},                                    // rule 3: equal passes
      {{{42, 8, 3, 1}, {42, 9, 1, 1}, {42, 9, 2, 1}}, "2(7,6,13) 1(8,5,12)"},  // rules 1 to 3 share the loop
      {{{42, 3, 2, 1}, {42, 3, 1, 1}, {42, 4, 3, 1}}, "1(2-1,5,12) 2(3,6,13)"},
      {{{42, 9, 6, 0.5}, {42, 9, 13, 0.5}}, "4(6,8) 4(13,8)"},
      {{{42, 3, 4, 0.5}}, "4(4,2-1)"},
      {{{42, 9, 7, 2147483648.0}}, "4(7,8)"},  // 2^31 is not whole
      {{{42, 9, 7, -2147483648.0}}, "4(7,8)"},
      {{{42, 9, 7, 2147483647.0}}, ""},
      {{{42, 1, 1, 0}}, "5(2)"},                                   // table 42 empty
      {{{42, 1, 1, 0.4}}, "4(1,1) 5(2)"},                          // the running value stays 0
      {{{42, 1, 1, 0.6}, {42, 2, 1, 0.6}}, "4(1,1) 4(1,2) 5(2)"},  // truncated after each addition
      {{{42, 1, 1, 0}}, "", 7},                                    // rules 4 and 5 do not run in July
      {{{42, 1, 1, 0.4}}, "", 7},
      {{{42, 9, 7, 2147483648.0}}, "", 7},
      {{{42, 9, 3, 1}}, "2(8,6,13)", 7},  // rules 1 to 3 do
      {{{42, 1, 1, 0.4}}, "4(1,1) 5(2)", 8},

      // ---- table 2 (Forma 2-E); data column 6 is labelled "5-1", 7..14 one less
      {{{2, 13, 49, -1}, {2, 14, 49, -1}}, "6(12)"},
      {{{2, 6, 49, -1}}, "6(5)"},                                    // column 6: 5 and then "-1 ..."
      {{{2, 5, 2, -1.5}, {2, 5, 3, -1.5}, {2, 5, 50, -3}}, "6(5)"},  // -1, then -2
      {{{2, 5, 2, -1.5}, {2, 5, 3, -1.5}, {2, 5, 50, -2}}, ""},
      {{{2, 14, 2, -5}}, ""},  // column 14 has no total
      {{{2, 5, 49, 0.5}, {2, 6, 49, -0.5}}, "7(49)"},
      {{{2, 5, 49, 0.5}, {2, 4, 49, 0.5}, {2, 1, 49, 0.5}, {2, 10, 49, 0.5}}, ""},  // rule 7: equal passes
      {{{2, 6, 49, 0.5}, {2, 5, 49, -0.5}}, "8(49)"},
      {{{2, 4, 49, 0.5}, {2, 5, 49, 0.5}, {2, 6, 49, 0.5}, {2, 1, 49, 0.5}, {2, 10, 49, 0.5}}, "9(49)"},
      {{{2, 13, 49, 0.5}}, "10(49)"},
      {{{2, 13, 49, 0.5}, {2, 14, 49, 0.5}, {2, 4, 49, 0.5}, {2, 1, 49, 0.5}, {2, 10, 49, 0.5}},
       ""},  // rules 10 and 11: equal passes
      {{{2, 14, 50, 1}}, "11(50)"},
      {{{2, 5, 49, 1}, {2, 5, 50, 1}}, "7(49) 9(49) 7(50) 9(50)"},  // rules 7 to 11 share the loop
      {{{2, 3, 49, 0.5}}, "12(49)"},
      {{{2, 3, 50, 1}}, "6(3) 12(50)"},
      {{{2, 11, 49, 0.5}}, "13(49)"},
      {{{2, 11, 50, 1}}, "6(10) 13(50)"},
      {{{2, 1, 1, 1}, {2, 4, 1, 1}, {2, 10, 1, 1}, {2, 1, 50, 1}, {2, 4, 50, 1}, {2, 10, 50, 1}}, "14(1)"},
      {{{2, 1, 1, 0.6}, {2, 4, 1, 0.6}, {2, 10, 1, 0.6}}, ""},  // rule 14: the running value stays 0

      // ---- table 3 (section I table 1); data row 21 is labelled "20-1", 59 53, 61 55
      {{{3, 32, 59, -1}}, "15(32)"},
      {{{3, 2, 1, 1}, {3, 2, 60, 1}}, "16(1)"},
      {{{3, 16, 61, -1}}, "17(55,15,16)"},
      {{{3, 16, 21, -0.5}, {3, 2, 61, -1}}, "17(20-1,15,16) 17(55,1,2)"},  // rows outermost
      {{{3, 31, 59, 1}, {3, 31, 60, 1}, {3, 31, 61, -1}}, "18(55,31,32)"},
      {{{3, 18, 59, 0.5}}, "18(53,17,18)"},
      {{{3, 17, 59, 0.5}, {3, 18, 59, 0.5}}, ""},  // rule 18: equal passes

      // ---- table 4 (section I table 2)
      {{{4, 8, 28, 1}}, "19(8,8,24)"},
      // A NaN read by rule 19 fails it, in the condition or in the requirement (when
      // the condition does not hold), and a NaN computed inside the rule as well.
      {{{4, 8, 28, kNaN}}, "19(8,8,24) 25(8,24,8)"},
      {{{4, 8, 26, kNaN}}, "19(8,8,24) 25(8,24,8)"},
      {{{4, 8, 24, kInf}, {4, 8, 26, -kInf}}, "19(8,8,24) 25(8,24,8)"},
      {{{4, 8, 1, 1}}, "20(8,19,8)"},
      {{{4, 8, 2, 1}, {4, 8, 19, 1}}, "21(8,3,9)"},
      {{{4, 8, 10, 1}}, "22(8,20,8)"},
      {{{4, 8, 39, 1}}, "23(8,37,8)"},
      {{{4, 8, 46, 1}}, "24(8,44,8)"},
      {{{4, 8, 24, 1}}, "25(8,24,8)"},
      {{{4, 8, 50, 1}}, "26(8,48,8)"},
      {{{4, 8, 13, 1}}, "27(8,21,8)"},
      {{{4, 8, 55, 1}}, "28(8,52,8)"},
      {{{4, 8, 20, -1}, {4, 8, 22, 1}}, "29(8,15,54)"},
      {{{4, 8, 22, -1}, {4, 8, 20, 1}}, "30(8,15,55)"},
      {{{4, 4, 20, -1}, {4, 4, 22, 1}}, "31(4,9,54)"},  // not rule 29 for column 4
      {{{4, 5, 20, -1}, {4, 5, 22, 1}}, "32(5,7,54)"},
      {{{4, 4, 22, -1}, {4, 4, 20, 1}}, "33(4,9,55)"},
      {{{4, 5, 22, -1}, {4, 5, 20, 1}}, "34(5,7,55)"},
      {{{4, 1, 55, 1}, {4, 8, 1, 1}, {4, 8, 10, 1}, {4, 4, 20, -1}, {4, 4, 22, 1}},
       "28(1,52,1) 20(8,19,8) 22(8,20,8) 31(4,9,54)"},  // rules 19 to 30 share the loop
      {{{4, 8, 4, 1}}, "35(1,4)"},
      {{{4, 1, 4, -1}, {4, 1, 5, 1}}, ""},
      {{{4, 1, 4, -1}, {4, 1, 5, 1}, {4, 8, 4, 1}}, ""},  // rule 35: 0 passes
      {{{4, 2, 4, 1}}, "41(1)"},                          // column 2 is not in rule 35

      // ---- table 5 (section I table 3)
      {{{5, 11, 20, 1}}, "36(11)"},
      {{{5, 1, 17, 0.5}}, "37(17)"},
      {{{5, 8, 17, 0.5}}, "38(17)"},
      {{{5, 1, 17, 0.5}, {5, 8, 16, 0.5}, {5, 8, 17, 0.5}}, "38(16) 37(17) 38(17)"},
      {{{5, 1, 22, 1}}, "39(1)"},
      {{{5, 1, 22, 1}, {5, 1, 21, 1}}, ""},  // rule 39: equal passes
      {{{5, 1, 23, 1}}, "40(1)"},
      {{{5, 11, 21, 1}}, "42(21)"},
      {{{5, 2, 21, 0.6}, {5, 3, 21, 0.6}}, ""},  // rule 42: the running value stays 0
      {{{5, 11, 22, 1}}, "43(22)"},
      {{{5, 11, 23, 1}}, "44(23)"},
      {{{5, 1, 21, -1}, {5, 1, 22, -1}, {5, 1, 23, -1}}, "45(1)"},

      // ---- table 6 (section II table 1)
      {{{3, 1, 61, -1}}, "46(17,1,1)"},
      {{{3, 3, 61, -1}}, "47(19,2,1)"},
      {{{3, 5, 61, -1}}, "48(21,3,1)"},
      {{{3, 7, 61, -1}}, "49(23,4,1)"},
      {{{3, 9, 61, -1}}, "50(25,5,1)"},
      {{{3, 11, 61, -1}}, "51(27,6,1)"},
      {{{3, 13, 61, -1}}, "52(29,7,1)"},
      {{{3, 15, 61, -1}}, "53(31,8,1)"},
      {{{6, 8, 21, -1}}, "54(8)"},
      {{{6, 8, 2, 1}}, "55(8)"},
      {{{4, 1, 17, -1}}, "56(1,1,17)"},
      {{{4, 2, 17, -1}}, "57(2,2,17)"},
      {{{4, 3, 17, -1}}, "58(3,3,17)"},
      {{{4, 6, 17, -1}}, "59(6,6,17)"},
      {{{4, 7, 17, -1}}, "60(7,7,17)"},
      {{{4, 8, 17, -1}}, "61(8,8,17)"},
      {{{4, 4, 17, -1}}, "62(5,4,17)"},
      {{{4, 5, 17, -1}}, "63(4,5,17)"},

      // ---- table 7 (section II table 2)
      {{{7, 8, 1, 1}, {7, 8, 13, 1}}, "64(8,1,31)"},
      {{{4, 8, 23, -1}, {4, 8, 22, 1}}, "65(1,2,1)"},
      {{{4, 8, 23, 1}, {4, 8, 10, 1}, {7, 9, 1, 1}, {7, 9, 13, 1}}, ""},  // rule 65: equal passes
      {{{3, 32, 61, -1}}, "66(8,1,32)"},
      {{{7, 8, 12, 1}, {7, 8, 13, -1}}, "67(12)"},
      {{{7, 9, 13, 1}}, "68(9,6,9)"},
      {{{7, 9, 5, 1}}, ""},  // row 5 is not summed
      {{{7, 9, 4, 1}, {7, 9, 13, -1}}, "69(9,5,4)"},
      {{{7, 8, 4, 1}, {7, 8, 13, -1}, {7, 9, 13, 1}}, "69(8,5,4) 68(9,6,9)"},  // rules 68, 69 share the loop
      {{{4, 8, 58, 1}}, "70(8,8,5)"},
      {{{4, 4, 58, 1}}, "70(4,5,5)"},  // the paired column
      {{{7, 4, 5, 1}}, "70(5,4,5)"},
      {{{4, 4, 58, 1}, {7, 5, 5, 1}}, ""},

      // ---- table 8 (section II table 3)
      {{{8, 5, 8, -1}}, "71(5,8,16)"},
      {{{8, 1, 8, -1}, {8, 5, 1, -1}}, "71(1,8,16) 71(5,1,9)"},  // columns outermost
      {{{8, 3, 24, -1}}, "72(3,8,24)"},
      {{{4, 8, 43, -1}, {4, 8, 42, 1}}, "73(5,16,8,41)"},
      {{{4, 1, 39, -1}, {4, 1, 40, 1}}, "73(1,9,1,37)"},
      {{{8, 1, 24, 1}}, "74(1)"},
      {{{8, 5, 24, 1}}, "75(5)"},
      {{{8, 4, 24, 1}}, "76(4)"},

      // ---- tables 9 and 10 (section II tables 4 and 4a)
      {{{9, 24, 2, 1}}, "77(24,2,24,1)"},
      {{{10, 8, 2, 1}}, "78(8,2,8,1)"},
      {{{10, 8, 4, 1}}, "79(8,4,8,3)"},
      {{{10, 8, 5, 1}}, "80(8,5,8,4)"},
      {{{10, 7, 5, 1}, {10, 8, 2, 1}}, "80(7,5,7,4) 78(8,2,8,1)"},

      // ---- table 11 (section II table 5)
      {{{11, 8, 9, -1}, {11, 8, 11, 1}}, "81(8,9,10)"},
      {{{11, 8, 12, 1}}, "82(8,1,12)"},
      {{{11, 8, 1, 0.3}, {11, 8, 3, 0.1}, {11, 8, 5, 0.2}}, "82(8,1,12)"},  // 0.1 + 0.2 is not 0.3
      {{{11, 8, 1, 0.5}, {11, 8, 3, 0.25}, {11, 8, 5, 0.25}}, ""},
      {{{11, 8, 2, -1}}, "83(8,2,8)"},
      {{{11, 7, 2, -1}, {11, 8, 9, -1}, {11, 8, 11, 1}}, "83(7,2,7) 81(8,9,10)"},

      // ---- table 12 (section II table 6)
      {{{12, 4, 10, 1}}, "84(4,1,10)"},
      {{{12, 4, 14, -1}}, "85(4,1,14)"},
      {{{12, 4, 3, 1}, {12, 4, 10, 1}, {12, 4, 14, 1}}, ""},  // rule 85: equal passes
      {{{12, 3, 14, -1}, {12, 4, 10, 1}}, "85(3,1,14) 84(4,1,10)"},
      {{{12, 3, 14, 1}}, "86(2,14,14)"},
      {{{12, 4, 11, 1}}, "87(4,11,10)"},
      {{{4, 8, 13, -1}, {4, 8, 21, -1}}, "88(1,15,8)"},
      {{{4, 8, 27, 1}, {4, 8, 13, 1}}, "89(1,15,8)"},
      {{{12, 4, 15, 1}}, "90(15)"},
      {{{12, 4, 16, 1}}, "91(16)"},

      // ---- table 13 (section II table 7)
      {{{13, 10, 9, 1}}, "92(10,6,13)"},
      {{{13, 10, 10, 1}}, "93(10,7,14)"},
      {{{13, 9, 10, 1}, {13, 10, 9, 1}}, "93(9,7,14) 92(10,6,13)"},
      {{{13, 1, 1, -1}}, "94(1,1,19)"},
      {{{3, 2, 19, 1}, {3, 2, 60, 1}, {13, 1, 1, 1}}, ""},  // rule 94: equal passes
      {{{13, 3, 1, -1}}, "95(3,1,19)"},
      {{{2, 6, 49, -1}, {2, 6, 50, -1}}, "96(1,7)"},
      {{{2, 6, 49, -1}, {2, 6, 50, -1}, {13, 1, 6, 1}, {13, 1, 9, 1}}, ""},
      {{{2, 6, 49, -1}, {2, 6, 50, -1}, {13, 1, 6, 1}, {13, 1, 9, 1}, {13, 2, 7, -1}, {13, 2, 10, -1}},
       "96(1,7)"},                           // a sum of 0 is not greater than 0
      {{{13, 1, 6, 1}, {13, 1, 9, 1}}, ""},  // T2[6,50] is 0
      {{{2, 6, 50, kNaN}}, "6(5) 8(50) 9(50) 96(1,7)"},  // "NaN != 0": rule 96 fails
      {{{2, 6, 49, -1}, {2, 6, 50, -1}, {13, 2, 7, kNaN}}, "93(2,7,14) 96(1,7) 97(7,2) 99(1,2)"},
      {{{13, 2, 7, kNaN}}, "93(2,7,14) 96(1,7) 97(7,2) 99(1,2)"},  // the condition false
      {{{13, 10, 7, 0.5}, {13, 10, 14, 0.5}}, "97(7,10) 97(14,10)"},
      {{{13, 10, 8, 2147483648.0}}, "97(8,10)"},
      {{{13, 10, 8, 2147483647.0}}, ""},
      {{{13, 10, 1, 0.5}}, ""},  // row 1 is not tested for whole numbers
      {{{13, 10, 2, 1}, {13, 10, 9, 1}}, "98(1,10)"},
      {{{13, 10, 2, -1}, {13, 10, 9, -1}}, ""},
      {{{13, 10, 2, kNaN}}, "92(10,6,13) 97(2,10) 98(1,10) 99(1,10)"},
      {{{13, 10, 1, kNaN}}, "98(1,10) 99(1,10)"},  // rule 98's condition does not hold
      {{{13, 10, 1, 1}, {13, 10, 6, 1}, {13, 10, 9, 1}}, "99(1,10)"},
      {{{13, 9, 1, 1}, {13, 9, 6, 1}, {13, 9, 9, 1}, {13, 10, 8, 0.5}}, "99(1,9) 97(8,10)"},
      {{{13, 10, 3, kNaN}}, "93(10,7,14) 97(3,10) 99(1,10)"},  // the condition does not hold
      {{{13, 10, 6, kNaN}, {13, 10, 9, kNaN}}, "92(10,6,13) 97(6,10) 97(9,10) 99(1,10)"},

  };
  std::set<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fired + " month " + std::to_string(c.month));
    Run(c.cells, c.month);
    EXPECT_EQ(recorder.Summary(), c.fired);
    ExpectLinesAndCounters();
    for (const int rule : recorder.Rules()) seen.insert(rule);
  }
  EXPECT_EQ(seen.size(), 99u);  // every rule has fired somewhere above
}

TEST_F(Forma1EM2E1ERulesTest, WarningsLeaveGrossErrorCountAsItWas) {
  Run({{42, 1, 1, 0}, {2, 13, 49, 0.5}, {4, 8, 2, 1}, {4, 8, 19, 1}, {7, 8, 12, 1}, {7, 8, 13, -1}, {11, 8, 2, -1}});
  EXPECT_EQ(recorder.Summary(), "5(2) 10(49) 21(8,3,9) 67(12) 83(8,2,8)");
  ExpectLinesAndCounters();
  EXPECT_EQ(log.Lines().size(), 10u);
  EXPECT_EQ(log.GrossErrorCount, kCountBefore);
}

TEST_F(Forma1EM2E1ERulesTest, LinesHoldTheTextsNumbersAndLabelsByteForByte) {
  struct Case {
    std::vector<Cell> cells;
    std::string line;
    LineColour colour;
  };
  const Case cases[] = {
      {{{42, 3, 4, 0.5}},
       " 1EM ФОРМАСЫ  2-ъи сядвял,  ( Зийан- юдямя)  "
       "4"
       "-ъи сят. "
       "2-1"
       "-ъи сцтундакы рягям там рягям дейил!! (гяпийи йазмайын)",
       Red},
      {{{42, 3, 1, 1}, {42, 3, 2, 1}},
       "1EM ФОРМАСЫ  2-ъи сядвял, ( Зийан- юдямя)  "
       "2-1"
       "-ъи  сцтун  2+"
       "5"
       "-ъи сятир =  8+10+"
       "12"
       "-ъц сятир ",
       Red},
      {{{42, 1, 1, 0}},
       "1EM ФОРМАСЫ ,   "
       "2"
       "-ъи ъядвял,  ( Зийан- юдямя)- тяртиб олунмайыб !! Щямин сащялярин каьыз формасында вя електрон формада тяртиб едилмяси  зяруридир! ",
       Fuchsia},
      {{{2, 6, 49, -1}},
       "2E ФОРМАСЫ,   "
       "5"
       "-1  сцт.  1-49 сятирин ъями  = 50 сятир",
       Red},
      {{{2, 13, 49, -1}, {2, 14, 49, -1}},
       "2E ФОРМАСЫ,   "
       "12"
       "  сцт.  1-49 сятирин ъями  = 50 сятир",
       Red},
      {{{2, 13, 49, 0.5}},
       "2E ФОРМАСЫ,   "
       "49"
       "  сят.  12 сцт.  < 4 сцт.   Диггят!!  бу бязян сящв дейил ",
       Blue},
      {{{3, 16, 21, -0.5}},
       "1E ФОРМАСЫ,  1 ъи бюлмя 1-ъи ъядвял  "
       "20-1"
       " setir "
       "15"
       "  сцтун <= щямин сятир "
       "16"
       "  сцтун",
       Red},
      {{{3, 31, 59, 1}, {3, 31, 60, 1}, {3, 31, 61, -1}},
       "1E ФОРМАСЫ,  1 ъи бюлмя 1-ъи ъядвял  "
       "55"
       " setir "
       "31"
       "  сцтун <= щямин сятир "
       "32"
       "  сцтун",
       Red},
      {{{4, 4, 17, -1}},
       "Диггят !!! 1E ФОРМАСЫ,  2 ъи бюлмя 1-ъи ъядвял   "
       "5"
       "  сцт. 21-ъи сятир  кичикдир   1-ъи болмя 2-ъи ъядвял   "
       "4"
       "-ъи сцт. "
       "17"
       " сятир ",
       Red},
      {{{4, 4, 58, 1}},
       "1E ФОРМАСЫ,  1 ъи бюлмя 2-ъи ъядвял   "
       "4"
       "  сцт.  56 сят < 2 ъи бюлмя 2-ъи ъядвял  (..хитамын ясалары.... )  "
       "5"
       " сцт. "
       "5"
       " сятир",
       Red},
      {{{4, 1, 39, -1}, {4, 1, 40, 1}},
       "1E ФОРМАСЫ,  2 ъи бюлмя 3-ъц ъядвял "
       "1"
       "  сцтун.  "
       "9"
       "  сятир <= 1 ъи бюлмя 2-ъц ъядвял  "
       "1"
       "-ъц  сцтцн "
       "37"
       " сятир ",
       Red},
      {{{13, 9, 1, 1}, {13, 9, 6, 1}, {13, 9, 9, 1}},
       " 1E ФОРМАСЫ,  2-ъи бюлмя 7-ъы  ъядвял ( Зийан- юдямя)  "
       "1"
       "-ъи сят. "
       "9"
       "-ъи сцтунда шяхслярин сайы олмамалыдыр",
       Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.cells);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], (wb::ErrorLine{c.line, c.colour, false}));
    EXPECT_EQ(log.Lines()[1], (wb::ErrorLine{" ", c.colour, false}));
  }
}

TEST_F(Forma1EM2E1ERulesTest, TheErrorListFileHoldsTheLineInWindows1251) {
  Run({{3, 16, 21, -0.5}});
  EXPECT_EQ(
      wb::ErrorListFileBytes(log),
      std::string(
          "1E \xd4\xce\xd0\xcc\xc0\xd1\xdb,  1 \xfa\xe8 \xe1\xfe\xeb\xec\xff 1-\xfa\xe8 \xfa\xff\xe4\xe2\xff\xeb  20-1 setir 15  \xf1\xf6\xf2\xf3\xed <= \xf9\xff\xec\xe8\xed \xf1\xff\xf2\xe8\xf0 16  \xf1\xf6\xf2\xf3\xed\x0d\x0a \x0d\x0a"));
}

// The labels the messages print: column labels of tables 42 and 2, row labels of tables
// 3 and 4.
TEST(Forma1EM2E1ELabels, AreThoseOfTheFormsPaperNumbering) {
  auto expected = [](int index, std::vector<std::pair<int, std::string>> named, auto shift) {
    for (const auto& [i, text] : named)
      if (i == index) return text;
    return std::to_string(shift(index));
  };
  for (int c = 1; c <= 9; ++c)
    EXPECT_EQ(ColumnLabel(42, c).text, expected(c, {{3, "2-1"}}, [](int i) { return i <= 2 ? i : i - 1; })) << c;
  for (int c = 1; c <= 14; ++c)
    EXPECT_EQ(ColumnLabel(2, c).text, expected(c, {{6, "5-1"}}, [](int i) { return i <= 5 ? i : i - 1; })) << c;
  for (int r = 1; r <= 61; ++r)
    EXPECT_EQ(
        RowLabel(3, r).text,
        expected(r, {{21, "20-1"}, {34, "32-1"}, {37, "34-1"}, {41, "37-1"}, {55, "50-1"}, {56, "50-2"}},
                 [](int i) {
                   return i <= 20 ? i : i <= 33 ? i - 1 : i <= 36 ? i - 2 : i <= 40 ? i - 3 : i <= 54 ? i - 4 : i - 6;
                 }))
        << r;
  for (int r = 1; r <= 58; ++r)
    EXPECT_EQ(RowLabel(4, r).text, expected(r, {{23, "22-1"}, {24, "22-2"}}, [](int i) { return i <= 22 ? i : i - 2; }))
        << r;
}

}  // namespace
}  // namespace tervalo::check
