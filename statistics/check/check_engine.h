#pragma once
// The check of a unit's report: the prologue, the dispatch by report month with the
// reads of earlier periods' files into the comparison images, the rule blocks, the
// closing lines and "Sehvler.txt"; and the check over all units.
#include <functional>

#include "statistics/check/rule_blocks.h"
#include "statistics/model/profile.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"

namespace tervalo::check {

// What the check asks of the window around it. The units it goes to (back to the
// current period, or each unit of the check over all units) it takes through the
// book, whose views show them.
class CheckHost {
 public:
  virtual ~CheckHost() = default;
  virtual void DisableUnitSelector() = 0;
  // Shows the error window and gives it the focus.
  virtual void ShowErrorWindow() = 0;
};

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

// How the last check went, for the commands that run it and read the counters.
struct CheckOutcome {
  bool emptyReport = false;  // stopped at the empty-report test: no rule ran, no file
  // The save at the start failed: the figures checked are those on screen, which
  // the unit's file does not hold. A sender must not send that file.
  bool saveFailed = false;
  bool fileWritten = false;  // "Sehvler.txt" was written
};

class CheckEngine {
 public:
  CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, CheckHost& host);

  // The check of the selected unit. Throws (the file-creation error) when
  // "Sehvler.txt" cannot be written; the log keeps its lines.
  CheckOutcome Check();
  // The check of units 1 to 106 into one list.
  void CheckAllUnits();

  const CheckOutcome& LastOutcome() const { return outcome_; }

  // For tests: other blocks, and a recorder every rule context writes to.
  void SetRuleBlocks(RuleBlockSet blocks) { blocks_ = std::move(blocks); }
  void SetRecorder(RuleRecorder* recorder) { recorder_ = recorder; }

 private:
  void Dispatch(std::int32_t reportTotal);
  void ClosingLines();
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
  CheckHost& host_;
  RuleBlockSet blocks_;
  RuleRecorder* recorder_ = nullptr;
  CheckOutcome outcome_;
  // During the check over all units: "Sehvler.txt" grows by each unit's lines
  // instead of being rewritten whole.
  wb::ErrorListFileWriter* runFile_ = nullptr;
};

}  // namespace tervalo::check
