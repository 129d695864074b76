#pragma once
// Memory that is about to be written whole, supplied by the system in one step, and
// the blocks that whole images and files are kept in.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wb {

// Has the system supply the whole pages of [data, data + bytes) at once: page by
// page, on first touch, each page costs a fault of its own. What the memory holds is
// unchanged; pages already there cost next to nothing; where the system cannot, the
// pages come on first touch.
inline void MakePresent(void* data, std::size_t bytes) {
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

struct FreeBlock {
  void operator()(std::byte* block) const;
};
using Block = std::unique_ptr<std::byte[], FreeBlock>;

// A zeroed block of bytes bytes. Blocks of kLargeBlockFrom bytes up to half a large
// page (2 MiB) lie two to a large page of their own, asked of the system for its
// large pages where it gives them: the first touch of a block then costs one fault
// for the whole page instead of one for every 4 KiB, and a block nobody touches
// costs no memory; a block given back stays for the next. Smaller blocks, and every
// block in a build with the address sanitizer, come from the heap.
Block TakeBlock(std::size_t bytes);
inline constexpr std::size_t kLargeBlockFrom = 256 * 1024;

// Whether block lies on the large pages, as TakeBlock left it (for the tests).
bool OnLargePages(const std::byte* block);

}  // namespace wb
