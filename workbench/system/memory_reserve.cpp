#include "workbench/system/memory_reserve.h"

#include <malloc.h>
#include <sys/mman.h>

#include <mutex>

namespace wb {
namespace {

struct Reserve {
  std::mutex mutex;
  std::size_t bytes = 0;  // what was asked for; 0 before TakeMemoryReserve
  void* block = nullptr;  // held now
  int givenBack = 0;      // MemoryReserveGivenBack alive
};

Reserve& TheReserve() {
  static Reserve reserve;
  return reserve;
}

// A private writable mapping that is never touched: it counts against the address
// space and the commit limits but takes no page of memory.
void* Map(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

}  // namespace

void TakeMemoryReserve(std::size_t bytes) {
  Reserve& reserve = TheReserve();
  const std::lock_guard lock(reserve.mutex);
  if (reserve.bytes != 0 || bytes == 0) return;
  reserve.bytes = bytes;
  reserve.block = Map(bytes);
}

bool HoldsMemoryReserve() {
  Reserve& reserve = TheReserve();
  const std::lock_guard lock(reserve.mutex);
  return reserve.block != nullptr;
}

MemoryReserveGivenBack::MemoryReserveGivenBack() {
  Reserve& reserve = TheReserve();
  const std::lock_guard lock(reserve.mutex);
  if (reserve.givenBack++ > 0 || reserve.block == nullptr) return;
  ::munmap(reserve.block, reserve.bytes);
  reserve.block = nullptr;
}

MemoryReserveGivenBack::~MemoryReserveGivenBack() {
  Reserve& reserve = TheReserve();
  const std::lock_guard lock(reserve.mutex);
  if (--reserve.givenBack > 0 || reserve.bytes == 0 || reserve.block != nullptr) return;
  // What the heap holds free beyond its needs goes back to the system first, so that
  // the room lent out is there to take again.
  ::malloc_trim(0);
  reserve.block = Map(reserve.bytes);
}

}  // namespace wb
