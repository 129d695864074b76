#pragma once
// A bench for the rule-block tests: the six images, an error log and a recorder. Set
// the cells a rule reads, run the block, then ask the recorder which rules fired with
// which numbers (and the log for colours and counters).
//
//   RuleBench b;
//   b.images->ComparisonImage3.at(4, 1, 35) = 5;  // C3 T4[1,35] above C1 T1[1,18] (0)
//   b.Run(AugustCrossFormRules, 8);
//   EXPECT_EQ(b.recorder.Summary(), "28(33,1)");
//
// A test that runs blocks again and again calls ClearLog before each run.
#include <cstdint>
#include <memory>

#include "statistics/check/rule_vocabulary.h"
#include "workbench/core/error_log.h"

namespace tervalo::check {

struct RuleBench {
  RuleBench() { log.SetColour(Red); }

  // The log as a block finds it: no lines, the counters at what the blocks before it
  // counted, red current and not bold; and nothing recorded.
  void ClearLog(std::int32_t grossBefore, std::int32_t form1EMBefore = 0) {
    log.Clear();
    log.GrossErrorCount = grossBefore;
    log.Form1EMErrorCount = form1EMBefore;
    log.SetColour(Red);  // the colour while rules run
    log.SetBold(false);
    recorder.Clear();
  }

  // Runs block as the check does while rules run, in that month of the year and with
  // that total of the report.
  template <typename Block>
  void Run(Block&& block, int month = 10, std::int32_t reportTotal = 1) {
    RuleContext k(*images, month, reportTotal, log, &recorder);
    block(k);
  }

  std::unique_ptr<ReportImages> images = std::make_unique<ReportImages>();
  wb::ErrorLog log;
  RuleRecorder recorder;
};

}  // namespace tervalo::check
