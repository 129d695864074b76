#include "workbench/system/memory_reserve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "testing/address_space.h"

namespace {

bool CanAllocate(std::size_t bytes) {
  try {
    // Kept where the compiler cannot leave the allocation out.
    char* volatile block = new char[bytes];
    block[0] = 1;
    delete[] block;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// With the address space spent up to the reserve, what did not fit fits while the
// reserve is given back (nested, only the outermost gives it back), and the reserve
// is held again afterwards.
TEST(MemoryReserve, GivenBackItMakesRoomAndIsTakenAgainAfterwards) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' runtimes want address space of their own";
#endif
  const auto run = [] {
    { const wb::MemoryReserveGivenBack nothingToGive; }  // no reserve taken: nothing happens
    if (wb::HoldsMemoryReserve()) std::_Exit(2);
    wb::TakeMemoryReserve(64u << 20);
    if (!wb::HoldsMemoryReserve()) std::_Exit(3);
    if (!testing_fakes::LimitAddressSpaceToWhatIsMappedAnd(1 << 20)) std::_Exit(4);
    if (CanAllocate(16u << 20)) std::_Exit(5);  // the limit holds
    for (int round = 0; round < 2; ++round) {
      {
        const wb::MemoryReserveGivenBack outer;
        const wb::MemoryReserveGivenBack inner;
        if (wb::HoldsMemoryReserve() || !CanAllocate(16u << 20)) std::_Exit(6);
      }
      if (!wb::HoldsMemoryReserve()) std::_Exit(7);
      if (CanAllocate(16u << 20)) std::_Exit(8);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
