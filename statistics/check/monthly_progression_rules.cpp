// The monthly progression block: Forma 1-EM of the current report (C1) against the
// previous period's report (C2; in February the annual report). The figures run from the
// start of the year, so the opening balance (row 1) stays and nothing decreases.
#include "statistics/check/rule_blocks.h"

namespace tervalo::check {

void MonthlyProgressionRules(RuleContext& k) {
  // In February the opening balance is checked against the annual Forma 1-E instead.
  if (k.Month() != 2)
    for (int c = 1; c <= 10; ++c)
      if (!Eq(k.C1(1, c, 1), k.C2(1, c, 1)))
        k.AddCheckMessage2({193}, "1EM ФОРМАСЫ,  ", c, " сцт. ", 1,
                           " сятир, кечян айлардакы щесабатла мцгайяисядя дяйишиб. ");
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 8; ++r)
      if (!Ge(k.C1(1, c, r), k.C2(1, c, r)))
        k.AddCheckMessage2(
            {194}, "1EM ФОРМАСЫ,  ", c, " сцт. ", r,
            " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб. Айлыг щесабятлар артан йекунла эедир");
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 13; ++r)
      if (!Ge(k.C1(42, c, r), k.C2(42, c, r)))
        k.AddCheckMessage2({195, Gross1EM}, "1EM ФОРМАСЫ  2-ъи бюлмя, ( Зийан- юдямя)  ", c, " сцт. ", r,
                           " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб");
}

}  // namespace tervalo::check
