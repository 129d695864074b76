// The August progression block: Forma 1-EM of the current report (C1) against the May
// report (C2), since the half-year report in between has no Forma 1-EM. The figures run
// from the start of the year, so the opening balance (row 1) stays and nothing decreases.
#include "statistics/check/rule_blocks.h"

namespace tervalo::check {
namespace {

// The labels the lines print: table 1 data rows 9 and 10 are "8-1" and "8-2", table 42
// data column 3 is "2-1".
Label L1(int r) { return RowLabel(1, r); }
Label L42(int c) { return ColumnLabel(42, c); }

}  // namespace

void AugustProgressionRules(RuleContext& k) {
  for (int c = 1; c <= 10; ++c)
    if (!Eq(k.C1(1, c, 1), k.C2(1, c, 1)))
      k.AddCheckMessage2({190}, "1EM ФОРМАСЫ,  ", c, " сцт. ", 1,
                         " сятир, кечян айлардакы щесабатла мцгайяисядя дяйишиб. ");
  // Data rows 26 and 27 (labels 24 and 25) may decrease.
  for (int c = 1; c <= 10; ++c)
    for (const int r : Range{1, 30}.Except({26, 27}).Indices())
      if (!Ge(k.C1(1, c, r), k.C2(1, c, r)))
        k.AddCheckMessage2({191, Gross1EM}, "1EM ФОРМАСЫ,  ", c, " сцт. ", L1(r),
                           " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб");
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 13; ++r)
      if (!Ge(k.C1(42, c, r), k.C2(42, c, r)))
        k.AddCheckMessage2({192, Gross1EM}, "1EM ФОРМАСЫ, ( Зийан- юдямя)  ", L42(c), " сцт. ", r,
                           " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб");
}

}  // namespace tervalo::check
