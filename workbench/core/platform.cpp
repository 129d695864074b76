/*
 * Implements the system clock by reading the local broken-down time afresh on each call.
 */
#include "workbench/core/platform.h"

#include <ctime>

namespace wb {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

Date SystemClock::Today() const {
  const std::tm t = LocalNow();
  // std::tm counts years from 1900 and months from 0, hence the offsets.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

TimeOfDay SystemClock::Now() const {
  const std::tm t = LocalNow();
  return {t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace wb
