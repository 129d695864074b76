#pragma once
// Memory that is about to be written whole, supplied by the system in one step, and
// the blocks that whole images and files are kept in.
#include <cstddef>
#include <memory>

namespace wb {

// Has the system supply the whole pages of [data, data + bytes) at once: page by
// page, on first touch, each page costs a fault of its own. What the memory holds is
// unchanged; pages already there cost next to nothing; where the system cannot, the
// pages come on first touch.
void MakePresent(void* data, std::size_t bytes);

struct FreeBlock {
  void operator()(std::byte* block) const;
};
using Block = std::unique_ptr<std::byte[], FreeBlock>;

// A zeroed block of bytes bytes. Blocks of kLargeBlockFrom bytes up to half a large
// page (1 MiB) lie two to a large page (2 MiB) of their own, asked of the system for
// its large pages where it gives them: the first touch of a block then costs one
// fault for the whole page instead of one for every 4 KiB, and a block nobody touches
// costs no memory; a block given back stays for the next. Other blocks come from the
// heap. Throws std::bad_alloc when no block of that size can be had.
Block TakeBlock(std::size_t bytes);
inline constexpr std::size_t kLargeBlockFrom = 256 * 1024;

// Whether block lies on the large pages, as TakeBlock left it (for the tests).
bool OnLargePages(const std::byte* block);

}  // namespace wb
