#include "workbench/system/present_memory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace wb {

void MakePresent(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

namespace {

constexpr std::size_t kLargePage = 2 * 1024 * 1024;
constexpr std::size_t kHalfPage = kLargePage / 2;

// A large page of two blocks. taken and used have a bit for each block: held now,
// and given out before (a block given out again is zeroed then).
struct Stretch {
  std::byte* base;
  unsigned taken = 0;
  unsigned used = 0;
};

// The large pages mapped so far. Never destroyed: a block held by a static object is
// given back as the program ends, when what was made after it is gone already.
struct Stretches {
  std::mutex mutex;
  std::vector<Stretch> list;
};
Stretches& AllStretches() {
  static Stretches* const stretches = new Stretches;
  return *stretches;
}

// A zeroed large page on a large-page boundary, marked for the system's large pages;
// null when the system has no memory to map. What no block holds is out of bounds
// for the address sanitizer.
std::byte* MapStretch() {
  void* mapped = ::mmap(nullptr, 2 * kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + 2 * kLargePage - (aligned + kLargePage); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + kLargePage), tail);
  auto* base = reinterpret_cast<std::byte*>(aligned);
#ifdef MADV_HUGEPAGE
  ::madvise(base, kLargePage, MADV_HUGEPAGE);
#endif
  ASAN_POISON_MEMORY_REGION(base, kLargePage);
  return base;
}

// Under stretches' mutex: a free half of a large page for a block of bytes bytes.
std::byte* TakeFromStretches(Stretches& stretches, std::size_t bytes) {
  for (Stretch& s : stretches.list)
    for (unsigned i = 0; i < 2; ++i) {
      if ((s.taken & (1u << i)) != 0) continue;
      std::byte* block = s.base + i * kHalfPage;
      ASAN_UNPOISON_MEMORY_REGION(block, bytes);
      if ((s.used & (1u << i)) != 0) std::memset(block, 0, bytes);
      s.taken |= 1u << i;
      s.used |= 1u << i;
      return block;
    }
  std::byte* base = MapStretch();
  if (base == nullptr) return nullptr;
  stretches.list.push_back(Stretch{base, 1u, 1u});
  ASAN_UNPOISON_MEMORY_REGION(base, bytes);
  return base;
}

// Under stretches' mutex: the stretch block lies in, and the block's number in it;
// null for a heap block.
Stretch* FindBlock(Stretches& stretches, const std::byte* block, unsigned& index) {
  for (Stretch& s : stretches.list)
    if (block >= s.base && block < s.base + kLargePage) {
      index = block < s.base + kHalfPage ? 0 : 1;
      return &s;
    }
  return nullptr;
}

}  // namespace

// A block given back stays mapped for the next one: its pages are there already.
void FreeBlock::operator()(std::byte* block) const {
  if (block == nullptr) return;
  {
    Stretches& stretches = AllStretches();
    std::lock_guard lock(stretches.mutex);
    unsigned i = 0;
    if (Stretch* s = FindBlock(stretches, block, i)) {
      s->taken &= ~(1u << i);
      ASAN_POISON_MEMORY_REGION(s->base + i * kHalfPage, kHalfPage);
      return;
    }
  }
  std::free(block);
}

Block TakeBlock(std::size_t bytes) {
  if (bytes >= kLargeBlockFrom && bytes <= kHalfPage) {
    Stretches& stretches = AllStretches();
    std::lock_guard lock(stretches.mutex);
    if (std::byte* block = TakeFromStretches(stretches, bytes)) return Block(block);
  }
  // No object may span half the address space or more.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) throw std::bad_alloc();
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return Block(static_cast<std::byte*>(block));
}

bool OnLargePages(const std::byte* block) {
  Stretches& stretches = AllStretches();
  std::lock_guard lock(stretches.mutex);
  unsigned i = 0;
  return FindBlock(stretches, block, i) != nullptr;
}

}  // namespace wb
