#pragma once
// The process's address space, for the tests of what a program does when memory runs
// out.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace testing_fakes {

// The bytes the process maps now; 0 when that cannot be read.
inline long MappedBytes() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

// Limits the process's address space to what it maps now and extra bytes besides;
// false when it cannot.
inline bool LimitAddressSpaceToWhatIsMappedAnd(long extra) {
  const long mapped = MappedBytes();
  const auto bytes = static_cast<rlim_t>(mapped + extra);
  const rlimit limit{bytes, bytes};
  return mapped != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace testing_fakes
