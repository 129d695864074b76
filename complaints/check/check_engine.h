#pragma once
// The check of a unit's complaint report: the empty report's mark and the ten sum
// rules, in the frame both programs share (workbench/core/report_check.h); and the
// check over all units.
#include "complaints/check/sum_rules.h"
#include "complaints/model/profile.h"
#include "workbench/core/error_log.h"
#include "workbench/core/report_check.h"

namespace brannoc::check {

class CheckEngine {
 public:
  CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::CheckHost& host);

  // The check of the selected unit. Throws (the file-creation error) when
  // "Sehvler.txt" cannot be written; the log keeps its lines.
  wb::CheckOutcome Check();
  // The check of units 1 to 105 into one list; the error window is shown again at
  // its end.
  void CheckAllUnits();

  const wb::CheckOutcome& LastOutcome() const { return check_.LastOutcome(); }

  // For tests: a recorder the rules write to.
  void SetRecorder(RuleRecorder* recorder) { recorder_ = recorder; }

 private:
  ReportBook& book_;
  wb::ErrorLog& log_;
  wb::CheckHost& host_;
  wb::ReportCheck<ReportBook> check_;
  RuleRecorder* recorder_ = nullptr;
};

}  // namespace brannoc::check
