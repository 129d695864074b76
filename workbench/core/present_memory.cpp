#include "workbench/core/present_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace wb {
namespace {

constexpr std::size_t kLargePage = 2 * 1024 * 1024;

#ifdef __SANITIZE_ADDRESS__
constexpr bool kHeapOnly = true;  // the sanitizer sees the heap's blocks only
#else
constexpr bool kHeapOnly = false;
#endif

// A stretch of large pages: two blocks of half a page each, or one block of whole
// pages. taken and used have a bit for each block: held now, and given out before
// (a block given out again is zeroed then).
struct Stretch {
  std::byte* base;
  std::size_t bytes;
  unsigned blocks;
  unsigned taken = 0;
  unsigned used = 0;
};

std::mutex stretchesMutex;
std::vector<Stretch>& Stretches() {
  static std::vector<Stretch> stretches;
  return stretches;
}

std::size_t BlockBytes(const Stretch& s) { return s.bytes / s.blocks; }

// bytes (a multiple of the large page) of zeroed memory on a large-page boundary,
// marked for the system's large pages; null when the system has none to map.
std::byte* MapStretch(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + bytes + kLargePage - (aligned + bytes); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  auto* base = reinterpret_cast<std::byte*>(aligned);
#ifdef MADV_HUGEPAGE
  ::madvise(base, bytes, MADV_HUGEPAGE);
#endif
  return base;
}

std::byte* TakeFromStretches(std::size_t bytes) {
  const bool half = bytes <= kLargePage / 2;
  const std::size_t stretchBytes = half ? kLargePage : (bytes + kLargePage - 1) / kLargePage * kLargePage;
  std::lock_guard lock(stretchesMutex);
  std::vector<Stretch>& stretches = Stretches();
  for (Stretch& s : stretches) {
    if (s.blocks != (half ? 2u : 1u) || (!half && s.bytes != stretchBytes)) continue;
    for (unsigned i = 0; i < s.blocks; ++i) {
      if ((s.taken & (1u << i)) != 0) continue;
      std::byte* block = s.base + i * BlockBytes(s);
      if ((s.used & (1u << i)) != 0) std::memset(block, 0, BlockBytes(s));
      s.taken |= 1u << i;
      s.used |= 1u << i;
      return block;
    }
  }
  std::byte* base = MapStretch(stretchBytes);
  if (base == nullptr) return nullptr;
  stretches.push_back(Stretch{base, stretchBytes, half ? 2u : 1u, 1u, 1u});
  return base;
}

// The stretch block lies in and the block's number in it; false for a heap block.
bool FindBlock(const std::byte* block, std::vector<Stretch>::iterator& stretch, unsigned& index) {
  std::vector<Stretch>& stretches = Stretches();
  for (auto s = stretches.begin(); s != stretches.end(); ++s)
    if (block >= s->base && block < s->base + s->bytes) {
      stretch = s;
      index = static_cast<unsigned>(static_cast<std::size_t>(block - s->base) / BlockBytes(*s));
      return true;
    }
  return false;
}

}  // namespace

// A block given back stays mapped for the next one: its pages are there already.
void FreeBlock::operator()(std::byte* block) const {
  if (block == nullptr) return;
  {
    std::lock_guard lock(stretchesMutex);
    std::vector<Stretch>::iterator s;
    unsigned i = 0;
    if (FindBlock(block, s, i)) {
      s->taken &= ~(1u << i);
      return;
    }
  }
  std::free(block);
}

Block TakeBlock(std::size_t bytes) {
  if (!kHeapOnly && bytes >= kLargeBlockFrom)
    if (std::byte* block = TakeFromStretches(bytes)) return Block(block);
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return Block(static_cast<std::byte*>(block));
}

bool OnLargePages(const std::byte* block) {
  std::lock_guard lock(stretchesMutex);
  std::vector<Stretch>::iterator s;
  unsigned i = 0;
  return FindBlock(block, s, i);
}

}  // namespace wb
