#pragma once
// The rule blocks of the check, in the order the check runs them. Each block reads the
// images its rule table names, writes its failed rules' lines through the context's
// appenders and changes nothing else. The month dispatch decides which blocks run
// and fills the comparison images before them.
#include "statistics/check/rule_vocabulary.h"

namespace tervalo::check {

// Cross-period blocks (C1, C2, C3 as the dispatch filled them).
// Month 8: C1 = the current report, C3 = the half-year report. Rules 1 to 62.
void AugustCrossFormRules(RuleContext& k);
// Month 1: C1 = the November report, C3 = the current (annual) report. Rules 63 to 124.
void JanuaryCrossFormRules(RuleContext& k);
// Month 7: C1 = the May report, C3 = the current (half-year) report. Rules 125 to 189.
void JulyCrossFormRules(RuleContext& k);
// Month 8: C1 = the current report, C2 = the May report. Rules 190 to 192.
void AugustProgressionRules(RuleContext& k);
// Every month but 7 and 8: C1 = the current report, C2 = the previous period's report.
// Rules 193 to 195; in February (k.Month() == 2) without the first loop (rule 193).
void MonthlyProgressionRules(RuleContext& k);
// Month 2: C1 = the current (January) report, C3 = the annual report. Rules 196 to 205.
void FebruaryOpeningBalanceRules(RuleContext& k);

// Report rules on the working image, every month, after the cross-period blocks.
// Forma 1-EM table 2, Forma 2-E and Forma 1-E.
void Forma1EMTable2Forma2EForma1ERules(RuleContext& k);
// Forma P.
void FormaPRules(RuleContext& k);

// The report rules in their order: Forma1EMTable2Forma2EForma1ERules, then FormaPRules.
void ReportRules(RuleContext& k);

}  // namespace tervalo::check
