// The words the check rules are written in, and how a rule block is written and tested.
#include "statistics/check/rule_vocabulary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "statistics/tests/rule_test_bench.h"

namespace tervalo::check {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(CheckVocabularyTest, RelationsAreExactAndFailOnNaN) {
  struct Case {
    double a, b;
    bool eq, ne, le, ge, lt, gt;
  };
  const Case cases[] = {
      {1, 1, true, false, true, true, false, false},
      {0.1 + 0.2, 0.3, false, true, false, true, false, true},  // exact: no tolerance
      {-0.0, 0.0, true, false, true, true, false, false},
      {kNaN, 1, false, false, false, false, false, false},
      {1, kNaN, false, false, false, false, false, false},
      {kNaN, kNaN, false, false, false, false, false, false},
      {-kInf, kInf, false, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    EXPECT_EQ(Eq(c.a, c.b).Holds(), c.eq);
    EXPECT_EQ(Ne(c.a, c.b).Holds(), c.ne);
    EXPECT_EQ(Le(c.a, c.b).Holds(), c.le);
    EXPECT_EQ(Ge(c.a, c.b).Holds(), c.ge);
    EXPECT_EQ(Lt(c.a, c.b).Holds(), c.lt);
    EXPECT_EQ(Gt(c.a, c.b).Holds(), c.gt);
    // A NaN read makes the rule's line due whichever way the relation is written.
    const bool nan = std::isnan(c.a) || std::isnan(c.b);
    for (const Truth t : {Eq(c.a, c.b), Ne(c.a, c.b), Le(c.a, c.b), Ge(c.a, c.b), Lt(c.a, c.b), Gt(c.a, c.b)}) {
      EXPECT_EQ(static_cast<bool>(t), t.Holds() || nan);
      EXPECT_EQ(static_cast<bool>(!t), !t.Holds() || nan);
    }
  }
  EXPECT_TRUE(Empty(0));
  EXPECT_TRUE(Empty(-0.0));
  EXPECT_FALSE(Empty(kNaN));
}

TEST(CheckVocabularyTest, AConditionalRuleFailsOnANaNInItsConditionOrItsRequirement) {
  // "if A > 0 then B != 0", written as its rules write it.
  auto due = [](double a, double b) { return static_cast<bool>(Gt(a, 0) && !Ne(b, 0)); };
  EXPECT_FALSE(due(1, 1));
  EXPECT_TRUE(due(1, 0));
  EXPECT_FALSE(due(0, 0));
  EXPECT_FALSE(due(-1, 0));
  EXPECT_TRUE(due(kNaN, 1));   // a NaN in the condition
  EXPECT_TRUE(due(kNaN, 0));
  EXPECT_TRUE(due(0, kNaN));   // a NaN in the requirement, the condition false
  EXPECT_TRUE(due(1, kNaN));
  EXPECT_TRUE(due(0, kInf + -kInf));  // a NaN computed in the rule
  // Three parts: any NaN read fails the rule.
  auto due3 = [](double a, double b, double c) { return static_cast<bool>(Ne(a, 0) && Gt(b, 0) && !Ne(c, 0)); };
  EXPECT_FALSE(due3(0, 0, 0));
  EXPECT_FALSE(due3(1, 1, 1));
  EXPECT_TRUE(due3(1, 1, 0));
  EXPECT_TRUE(due3(kNaN, 0, 1));
  EXPECT_TRUE(due3(0, kNaN, 1));
  EXPECT_TRUE(due3(0, 0, kNaN));
  // || keeps the NaN too.
  EXPECT_TRUE(static_cast<bool>(!(Eq(0, 0) || Eq(kNaN, 0))));
  EXPECT_FALSE(static_cast<bool>(!(Eq(0, 0) || Eq(1, 0))));
  // A plain bool beside a relation is an index guard: false, the rule does not apply.
  for (const bool guard : {false, true}) {
    EXPECT_EQ(static_cast<bool>(guard && !Ge(kNaN, 0)), guard);
    EXPECT_EQ(static_cast<bool>(!Ge(kNaN, 0) && guard), guard);
    EXPECT_EQ(static_cast<bool>(guard && !Ge(-1, 0)), guard);
    EXPECT_FALSE(static_cast<bool>(guard && !Ge(1, 0)));
    EXPECT_EQ(static_cast<bool>(Gt(kNaN, 0) && guard && !Ne(1, 0)), guard);
  }
}

TEST(CheckVocabularyTest, WholeMeansNoFractionWithin32Bits) {
  struct Case {
    double value;
    bool whole;
  };
  const Case cases[] = {
      {0, true},          {-5, true},           {2147483647.0, true}, {-2147483647.0, true},
      {2147483648.0, false}, {-2147483648.0, false}, {1e12, false},     {0.5, false},
      {-3.25, false},     {kNaN, false},        {kInf, false},        {-kInf, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Whole(c.value), c.whole) << c.value;
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(kNaN), 0);
  EXPECT_EQ(Trunc(1e12), std::numeric_limits<std::int32_t>::max());
}

TEST(CheckVocabularyTest, TruncSumTruncatesAfterEveryAddition) {
  struct Case {
    std::vector<double> values;
    double sum;
  };
  const Case cases[] = {
      {{0.6, 0.6}, 0},
      {{1.5, 1.5}, 2},
      {{0.9, -0.5, 1.7}, 1},
      {{-0.6, -0.6, -1.5}, -1},
      {{3e9, 1}, 2147483647},  // kept in 32 bits
      {{1, kNaN, 2}, kNaN},    // a NaN makes its comparison fail
  };
  for (const Case& c : cases) {
    TruncatingSum sum;
    for (const double v : c.values) sum += v;
    if (std::isnan(c.sum)) {
      EXPECT_TRUE(std::isnan(sum.Value()));
    } else {
      EXPECT_EQ(sum.Value(), c.sum);
    }
  }
}

TEST(CheckVocabularyTest, RangesAndSumsVisitColumnByColumnRowsUpward) {
  EXPECT_EQ(Range(4).Indices(), (std::vector<int>{4}));
  EXPECT_EQ(Range(1, 15, 2).Indices(), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));
  EXPECT_EQ(Range(24, 30).Except({26, 27}).Indices(), (std::vector<int>{24, 25, 28, 29, 30}));
  EXPECT_TRUE(Range(3, 2).Indices().empty());

  RuleBench b;
  // Column by column gives 0.9 -> 0, -0.5 -> 0, 1.7 -> 1; row by row would give 0.
  b.images->WorkingImage.at(3, 1, 1) = 0.9;
  b.images->WorkingImage.at(3, 1, 2) = -0.5;
  b.images->WorkingImage.at(3, 2, 1) = 1.7;
  b.images->ComparisonImage2.at(3, 2, 2) = 8;
  b.Run([](RuleContext& k) {
    EXPECT_EQ(k.TruncSumT(3, {1, 2}, {1, 2}), 1);
    EXPECT_DOUBLE_EQ(k.SumT(3, {1, 2}, {1, 2}), 2.1);
    EXPECT_DOUBLE_EQ(k.SumT(3, 1, {1, 2}), 0.4);
    EXPECT_EQ(k.T(3, 2, 1), 1.7);
    EXPECT_EQ(k.C2(3, 2, 2), 8);
    EXPECT_EQ(k.C1(3, 2, 2), 0);
  });
}

TEST(CheckVocabularyTest, LabelsAreThoseTheTableViewsShow) {
  struct Case {
    Label label;
    const char* text;
  };
  const Case cases[] = {
      {RowLabel(1, 8), "8"},      {RowLabel(1, 9), "8-1"},    {RowLabel(1, 10), "8-2"},
      {RowLabel(1, 11), "9"},     {RowLabel(1, 30), "28"},    {ColumnLabel(42, 3), "2-1"},
      {ColumnLabel(42, 9), "8"},  {ColumnLabel(2, 6), "5-1"}, {RowLabel(3, 21), "20-1"},
      {RowLabel(3, 60), "54"},    {RowLabel(4, 24), "22-2"},  {RowLabel(4, 35), "33"},
      {RowLabel(5, 7), "7"},      {ColumnLabel(1, 10), "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.label.text, c.text);
}

// A rule block as the check engine writes them: the requirement, negated, appends the line.
void SampleBlock(RuleContext& k) {
  if (!Le(k.C3(4, 1, 35), k.C1(1, 1, 18))) k.AddCheckMessage2({28}, "A ", 33, "-b ", 1, " c!");
  for (int r = 9; r <= 11; ++r)
    if (!Ge(k.C1(1, 1, r), k.C2(1, 1, r))) k.AddCheckMessage2({191, Gross1EM}, "EM ", 1, " s ", RowLabel(1, r), "");
  if (!Le(k.SumC3(4, {1, 8}, 21), k.C1(1, 10, 7))) k.AddCheckMessage2({54, Warning, Green}, "W ", 21, "-", 1, "");
  if (!Whole(k.T(3, 1, 1))) k.AddCheckMessageText({17}, "t ", RowLabel(3, 21), " r ", 1, " c ", 2, "");
  for (int c = 2; c <= 3; ++c)
    if (!Eq(k.T(14, c, 15), 0)) k.AddCheckMessage3({26, Gross, std::nullopt, Bold}, "P ", c, " ", c, " ", 3, "");
  if (!Ne(k.TruncSumT(42, {1, 9}, {1, 13}), 0)) k.AddCheckMessage({5, Warning, Fuchsia}, "empty ", 2, "");
  if (!Empty(k.T(5, 1, 1))) k.AddCheckMessage({1000, None}, "n ", 0, "");
}

TEST(CheckVocabularyTest, ARuleBlockIsTestedThroughTheRecorder) {
  RuleBench b;
  b.images->ComparisonImage3.at(4, 1, 35) = 5;     // rule 28 fails
  b.images->ComparisonImage2.at(1, 1, 9) = 1;      // rule 191 fails for r = 9 ("8-1") ...
  b.images->ComparisonImage1.at(1, 1, 10) = kNaN;  // ... and for r = 10, whose value is NaN
  b.images->ComparisonImage3.at(4, 8, 21) = 2;     // rule 54 fails
  b.images->WorkingImage.at(3, 1, 1) = 0.5;        // rule 17 fails
  b.images->WorkingImage.at(14, 2, 15) = 1;        // rule 26 fails for c = 2 only
  b.images->WorkingImage.at(42, 9, 13) = 0.4;      // trunc-Σ 0: rule 5 fails
  b.log.GrossErrorCount = 10;
  b.Run(SampleBlock);

  EXPECT_EQ(b.recorder.Summary(), "28(33,1) 191(1,8-1) 191(1,8-2) 54(21,1) 17(20-1,1,2) 26(2,2,3) 5(2)");
  EXPECT_EQ(b.recorder.Rules(), (std::vector<int>{28, 191, 191, 54, 17, 26, 5}));
  // Gross lines count, gross+1EM lines count in both, warnings leave the count as it was.
  EXPECT_EQ(b.log.GrossErrorCount, 10 + 5);
  EXPECT_EQ(b.log.Form1EMErrorCount, 2);

  const std::vector<wb::ErrorLine>& lines = b.log.Lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], (wb::ErrorLine{"A 33-b 1 c!", Red, false}));
  EXPECT_EQ(lines[1], (wb::ErrorLine{" ", Red, false}));
  EXPECT_EQ(lines[2].text, "EM 1 s 8-1");
  EXPECT_EQ(lines[6], (wb::ErrorLine{"W 21-1", Green, false}));
  EXPECT_EQ(lines[7], (wb::ErrorLine{" ", Green, false}));
  EXPECT_EQ(lines[8], (wb::ErrorLine{"t 20-1 r 1 c 2", Red, false}));
  EXPECT_EQ(lines[10], (wb::ErrorLine{"P 2 2 3", Red, true}));  // the bold ends with the line
  EXPECT_EQ(lines[11], (wb::ErrorLine{" ", Red, false}));
  EXPECT_EQ(lines[12], (wb::ErrorLine{"empty 2", Fuchsia, false}));
  EXPECT_EQ(b.log.Colour(), Red);
  EXPECT_FALSE(b.log.Bold());
  EXPECT_EQ(b.recorder.fired[3].colour, Green);
  EXPECT_EQ(b.recorder.fired[3].kind, Warning);
  EXPECT_TRUE(b.recorder.fired[5].bold);
}

TEST(CheckVocabularyTest, ALineOfKindNoneIsNotCounted) {
  RuleBench b;
  b.images->WorkingImage.at(5, 1, 1) = 1;
  b.images->WorkingImage.at(42, 1, 1) = 1;
  b.Run(SampleBlock);
  EXPECT_EQ(b.recorder.Summary(), "1000(0)");
  EXPECT_EQ(b.log.GrossErrorCount, 0);
  EXPECT_EQ(b.log.Lines().size(), 2u);
}

// The appenders' pieces are checked by the compiler.
template <typename... Pieces>
concept Appends2 = requires(RuleContext& k, Pieces... pieces) { k.AddCheckMessage2(Rule{1}, pieces...); };
static_assert(Appends2<const char*, int, const char*, int, const char*>);
static_assert(Appends2<const char*, Label, const char*, int, const char*>);
static_assert(!Appends2<const char*, int, const char*>);
static_assert(!Appends2<const char*, double, const char*, int, const char*>);
static_assert(!Appends2<const char*, const char*, const char*, int, const char*>);

}  // namespace
}  // namespace tervalo::check
