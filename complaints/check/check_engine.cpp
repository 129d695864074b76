#include "complaints/check/check_engine.h"

#include "complaints/model/units.h"

namespace brannoc::check {

CheckEngine::CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::CheckHost& host)
    : book_(book), log_(log), host_(host), check_(book, log, host, SelectorItemTexts) {}

wb::CheckOutcome CheckEngine::Check() {
  const auto lines = [this](wb::CheckOutcome& outcome) {
    // An empty report is marked; its rules run all the same.
    if (book_.CurrentReportEmpty()) {
      log_.Append(wb::kEmptyReportMark);
      outcome.emptyReport = true;
    }
    return true;
  };
  const auto rules = [this](const wb::CheckOutcome&) {
    RuleContext k(book_.images().WorkingImage, log_, recorder_);
    SumRules(k);
  };
  return check_.CheckSelectedUnit(lines, rules);
}

void CheckEngine::CheckAllUnits() {
  if (check_.CheckAllUnits([this] { Check(); })) host_.ShowErrorWindow();
}

}  // namespace brannoc::check
