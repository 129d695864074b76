#pragma once
// The check of a unit's report: the return to the current period, the header, the
// empty-report test, the dispatch by report month with the reads of earlier periods'
// files into the comparison images and the rule blocks, in the frame both programs
// share (workbench/core/report_check.h); and the check over all units.
#include <functional>

#include "statistics/check/rule_blocks.h"
#include "statistics/model/profile.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_check.h"

namespace tervalo::check {

// The blocks the dispatch runs; the real ones unless a test replaces some.
struct RuleBlockSet {
  using Block = std::function<void(RuleContext&)>;
  Block augustCrossForm = AugustCrossFormRules;
  Block januaryCrossForm = JanuaryCrossFormRules;
  Block julyCrossForm = JulyCrossFormRules;
  Block augustProgression = AugustProgressionRules;
  Block monthlyProgression = MonthlyProgressionRules;
  Block februaryOpeningBalance = FebruaryOpeningBalanceRules;
  Block report = ReportRules;
};

class CheckEngine {
 public:
  CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, wb::CheckHost& host);

  // The check of the selected unit. Throws (the file-creation error) when
  // "Sehvler.txt" cannot be written; the log keeps its lines.
  wb::CheckOutcome Check();
  // The check of units 1 to 106 into one list.
  void CheckAllUnits();

  const wb::CheckOutcome& LastOutcome() const { return check_.LastOutcome(); }

  // Makes ready what the first check would otherwise make while its user waits: the
  // memory of the images it reads earlier periods into, which it writes whole.
  void Prepare();

  // For tests: other blocks, and a recorder every rule context writes to.
  void SetRuleBlocks(RuleBlockSet blocks) { blocks_ = std::move(blocks); }
  void SetRecorder(RuleRecorder* recorder) { recorder_ = recorder; }

 private:
  void Dispatch(std::int32_t reportTotal);
  // Fills image with the figures of the current file: the working image as just
  // reloaded holds exactly its bytes.
  void TakeCurrent(TervaloImage& image);
  // Reads the selected unit's file of month p (or of the previous period) into
  // image, zeroed first. False when the file does not open.
  bool ReadMonth(TervaloImage& image, int p);
  bool ReadPreviousPeriod(TervaloImage& image);

  ReportBook& book_;
  wb::ErrorLog& log_;
  wb::Beeper& beeper_;
  wb::ReportCheck<ReportBook> check_;
  RuleBlockSet blocks_;
  RuleRecorder* recorder_ = nullptr;
};

}  // namespace tervalo::check
