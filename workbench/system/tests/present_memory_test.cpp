#include "workbench/system/present_memory.h"

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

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
      {1024 * 1024 + 1, false},              // larger: from the heap
      {5 * 1024 * 1024 + 17, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    wb::Block block = wb::TakeBlock(c.bytes);
    ASSERT_NE(block.get(), nullptr);
    EXPECT_TRUE(AllZero(block.get(), c.bytes));
    EXPECT_EQ(wb::OnLargePages(block.get()), c.large);
    if (c.bytes > 0) {
      block[0] = std::byte{1};
      block[c.bytes - 1] = std::byte{2};
      EXPECT_EQ(block[c.bytes - 1], std::byte{2});
    }
  }
}

TEST(TakeBlock, ASizeNoMemoryCanHoldIsRefused) {
  EXPECT_THROW(wb::TakeBlock(SIZE_MAX - 4096), std::bad_alloc);
  EXPECT_THROW(wb::TakeBlock(SIZE_MAX), std::bad_alloc);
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

#ifdef __SANITIZE_ADDRESS__
TEST(TakeBlock, TheSanitizerKeepsToALargeBlockWhileItIsHeld) {
  constexpr std::size_t kBytes = 910000;
  wb::Block block = wb::TakeBlock(kBytes);
  ASSERT_TRUE(wb::OnLargePages(block.get()));
  const std::byte* start = block.get();
  EXPECT_FALSE(__asan_address_is_poisoned(start));
  EXPECT_FALSE(__asan_address_is_poisoned(start + kBytes - 1));
  EXPECT_TRUE(__asan_address_is_poisoned(start + kBytes));  // the rest of its half page
  block.reset();
  EXPECT_TRUE(__asan_address_is_poisoned(start));
}
#endif

// A block held by a static object is given back as the program ends, after what was
// made later is gone: here the list of large pages, made after the small block.
TEST(TakeBlockDeathTest, AStaticBlockGivenBackAtTheEndStillFindsTheLargePages) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, started afresh
  EXPECT_EXIT(
      {
        static wb::Block small = wb::TakeBlock(16);
        static wb::Block large = wb::TakeBlock(910000);
        large[0] = small[0];
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Whether the system gives this process large pages for the memory that asks for them.
bool SystemGivesLargePages() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return !modes.empty() && modes.find("[never]") == std::string::npos && ::prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 0;
}

TEST(TakeBlock, TheFirstTouchOfALargeBlockBringsAWholeLargePage) {
  if (!SystemGivesLargePages()) GTEST_SKIP() << "the system gives this process no large pages";
  constexpr std::size_t kLargePage = 2 * 1024 * 1024;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // The pages of the large page that holds block, as the system has them now.
  const auto resident = [page](const std::byte* block) {
    auto* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(block) & ~(kLargePage - 1));
    std::vector<unsigned char> in(kLargePage / page);
    EXPECT_EQ(::mincore(start, kLargePage, in.data()), 0);
    return std::count_if(in.begin(), in.end(), [](unsigned char p) { return (p & 1) != 0; });
  };
  // Blocks are taken until one lies on a large page nothing has touched yet.
  std::vector<wb::Block> held;
  for (int i = 0; i < 64 && (held.empty() || resident(held.back().get()) > 0); ++i)
    held.push_back(wb::TakeBlock(910000));
  ASSERT_EQ(resident(held.back().get()), 0);
  held.back()[12345] = std::byte{7};
  EXPECT_EQ(static_cast<std::size_t>(resident(held.back().get())), kLargePage / page);
}

}  // namespace
