/*
 * Runs both report rule blocks in a fixed order, Forma P last.
 */
#include "statistics/check/rule_blocks.h"

namespace tervalo::check {

void ReportRules(RuleContext& k) {
  Forma1EMTable2Forma2EForma1ERules(k);
  FormaPRules(k);
}

}  // namespace tervalo::check
