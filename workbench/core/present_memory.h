#pragma once
// Memory that is about to be written whole, supplied by the system in one step.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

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

}  // namespace wb
