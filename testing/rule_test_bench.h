#pragma once
// A bench for tervalo's rule-block tests: the six images, an error log and a
// recorder. Set the cells a rule reads, run the block, then ask the recorder which
// rules fired with which numbers (and the log for colours and counters).
//
//   RuleBench b;
//   b.month = 8;
//   b.C3().at(4, 1, 35) = 5;   // C3 T4[1,35] above C1 T1[1,18] (0)
//   b.Run(AugustCrossFormRules);
//   EXPECT_EQ(b.recorder.Summary(), "28(33,1)");
#include <memory>

#include "statistics/check/rule_vocabulary.h"

namespace tervalo::check {

struct RuleBench {
  RuleBench() { log.SetColour(Red); }

  TervaloImage& T() { return images->WorkingImage; }
  TervaloImage& C1() { return images->ComparisonImage1; }
  TervaloImage& C2() { return images->ComparisonImage2; }
  TervaloImage& C3() { return images->ComparisonImage3; }

  // Runs block as the check does while rules run (red is current).
  template <typename Block>
  void Run(Block&& block) {
    RuleContext k(*images, month, reportTotal, log, &recorder);
    block(k);
  }

  std::unique_ptr<ReportImages> images = std::make_unique<ReportImages>();
  wb::ErrorLog log;
  RuleRecorder recorder;
  int month = 10;
  std::int32_t reportTotal = 1;
};

}  // namespace tervalo::check
