#include "workbench/core/present_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif

bool AllZero(const std::byte* block, std::size_t bytes) {
  return std::all_of(block, block + bytes, [](std::byte b) { return b == std::byte{0}; });
}

TEST(TakeBlock, EverySizeIsZeroedWritableAndLiesWhereItsSizeSays) {
  struct Case {
    std::size_t bytes;
    bool large;
  };
  const Case cases[] = {
      {0, false},
      {48972, false},                        // a small image
      {wb::kLargeBlockFrom - 1, false},
      {wb::kLargeBlockFrom, true},
      {910000, true},                        // a large image
      {1024 * 1024, true},                   // half a large page exactly
      {1024 * 1024 + 1, true},               // a stretch of its own
      {5 * 1024 * 1024 + 17, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    wb::Block block = wb::TakeBlock(c.bytes);
    ASSERT_NE(block.get(), nullptr);
    EXPECT_TRUE(AllZero(block.get(), c.bytes));
    EXPECT_EQ(wb::OnLargePages(block.get()), c.large && !kHeapOnly);
    if (c.bytes > 0) {
      block[0] = std::byte{1};
      block[c.bytes - 1] = std::byte{2};
      EXPECT_EQ(block[c.bytes - 1], std::byte{2});
    }
  }
}

TEST(TakeBlock, ABlockGivenBackComesAgainZeroedAndTwoHeldNeverOverlap) {
  constexpr std::size_t kBytes = 910000;
  std::vector<wb::Block> held;
  for (int i = 0; i < 5; ++i) {
    held.push_back(wb::TakeBlock(kBytes));
    std::fill(held.back().get(), held.back().get() + kBytes, static_cast<std::byte>(i + 1));
  }
  // Each still holds what was written into it: none lies over another.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(std::all_of(held[static_cast<std::size_t>(i)].get(), held[static_cast<std::size_t>(i)].get() + kBytes,
                            [i](std::byte b) { return b == static_cast<std::byte>(i + 1); }))
        << i;
  // Given back and taken again: zeroed, whichever block it is now.
  held[1].reset();
  held[3].reset();
  wb::Block again = wb::TakeBlock(kBytes);
  wb::Block more = wb::TakeBlock(kBytes);
  EXPECT_TRUE(AllZero(again.get(), kBytes));
  EXPECT_TRUE(AllZero(more.get(), kBytes));
  EXPECT_TRUE(std::all_of(held[2].get(), held[2].get() + kBytes, [](std::byte b) { return b == std::byte{3}; }));
}

// The kilobytes of anonymous large pages the system has given the mapping that holds
// address, from /proc/self/smaps.
long LargePageKbAt(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
      inside = from <= at && at < to;
      continue;
    }
    if (inside && line.rfind("AnonHugePages:", 0) == 0) return std::stol(line.substr(14));
  }
  return -1;
}

TEST(TakeBlock, TheFirstTouchOfALargeBlockBringsAWholeLargePage) {
  if (kHeapOnly) GTEST_SKIP() << "the sanitizer's build takes every block from the heap";
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  if (modes.find("[never]") != std::string::npos || modes.empty())
    GTEST_SKIP() << "the system gives no large pages: " << modes;
  // A size no other block here has: a stretch of its own, fresh from the system.
  constexpr std::size_t kBytes = 9 * 1024 * 1024 + 1;
  wb::Block block = wb::TakeBlock(kBytes);
  const long before = LargePageKbAt(block.get());
  block[4 * 1024 * 1024 + 12345] = std::byte{7};
  EXPECT_EQ(LargePageKbAt(block.get()) - before, 2048);
}

}  // namespace
