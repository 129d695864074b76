#pragma once
// The check of a unit's complaint report: the window locked, the report saved and
// reloaded, the unit's line, the ten sum rules, the closing lines and "Sehvler.txt";
// and the check over all units.
#include "complaints/check/sum_rules.h"
#include "complaints/model/profile.h"
#include "workbench/core/error_log.h"

namespace brannoc::check {

// What the check asks of the window around it. The units of the check over all
// units it selects through the book, whose selector view shows them.
class CheckHost {
 public:
  virtual ~CheckHost() = default;
  // Disables the sending, extracts and operations menus, the grid and the unit
  // selector; they stay disabled until the error window is left.
  virtual void LockWindow() = 0;
  // Shows the error window and gives it the focus.
  virtual void ShowErrorWindow() = 0;
};

// How the last check went, for the commands that run it and read the counter.
struct CheckOutcome {
  bool emptyReport = false;  // the report's cells add up to 0 (the rules ran all the same)
  // The save at the start failed: the figures checked are those on screen, which
  // the unit's file does not hold. A sender must not send that file.
  bool saveFailed = false;
  bool fileWritten = false;  // "Sehvler.txt" was written
};

class CheckEngine {
 public:
  CheckEngine(ReportBook& book, wb::ErrorLog& log, CheckHost& host);

  // The check of the selected unit. Throws (the file-creation error) when
  // "Sehvler.txt" cannot be written; the log keeps its lines.
  CheckOutcome Check();
  // The check of units 1 to 105 into one list.
  void CheckAllUnits();

  const CheckOutcome& LastOutcome() const { return outcome_; }

  // For tests: a recorder the rules write to.
  void SetRecorder(RuleRecorder* recorder) { recorder_ = recorder; }

 private:
  void ClosingHint();

  ReportBook& book_;
  wb::ErrorLog& log_;
  CheckHost& host_;
  RuleRecorder* recorder_ = nullptr;
  CheckOutcome outcome_;
  // During the check over all units: "Sehvler.txt" grows by each unit's lines
  // instead of being rewritten whole.
  wb::ErrorListFileWriter* runFile_ = nullptr;
};

}  // namespace brannoc::check
