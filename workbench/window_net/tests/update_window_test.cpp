// The download's progress as the bar shows it.
#include "workbench/window_net/update_window.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <cstdint>

namespace wb::gui {
namespace {

TEST(UpdateWindow, TheBarCountsTheLow32BitsOfTheBytes) {
  struct Case {
    std::int64_t expected;
    int maximum;
  };
  const Case cases[] = {
      {4500, 4500},
      {-1, 0},                           // no length announced: the bar stays busy
      {(std::int64_t{1} << 32) + 7, 7},  // beyond 32 bits: the low bits
      {std::int64_t{3'000'000'000}, 0},  // negative as 32 bits: busy
  };
  for (const Case& c : cases) {
    QProgressBar bar;
    bar.setRange(0, 100);
    ShowDownloadBegin(bar, c.expected);
    EXPECT_EQ(bar.minimum(), 0) << c.expected;
    EXPECT_EQ(bar.maximum(), c.maximum) << c.expected;
  }
  QProgressBar bar;
  ShowDownloadBegin(bar, (std::int64_t{1} << 32) + 4500);
  ShowDownloadWork(bar, (std::int64_t{1} << 32) + 2250);
  EXPECT_EQ(bar.value(), 2250);
}

}  // namespace
}  // namespace wb::gui
