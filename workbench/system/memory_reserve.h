#pragma once
// Memory kept aside from the start for the moment the program's memory has run out:
// what must still be done then (telling the clerk that a command could not be carried
// out) finds room once the reserve is given back.
#include <cstddef>

namespace wb {

// Takes the process's reserve of bytes bytes, once: address space and commit the
// system counts against the process's limits, but no memory, as long as nobody
// touches it. Does nothing when the reserve is held already or cannot be had.
void TakeMemoryReserve(std::size_t bytes = 32u << 20);
// Whether the reserve is held now (for the tests).
bool HoldsMemoryReserve();

// While alive, the reserve is given back to the system; once it ends the reserve is
// taken again where the system gives it (else at the next one's end). Nests: only the
// outermost gives back and takes again. Does nothing for a process that took none.
class MemoryReserveGivenBack {
 public:
  MemoryReserveGivenBack();
  ~MemoryReserveGivenBack();
  MemoryReserveGivenBack(const MemoryReserveGivenBack&) = delete;
  MemoryReserveGivenBack& operator=(const MemoryReserveGivenBack&) = delete;
};

}  // namespace wb
