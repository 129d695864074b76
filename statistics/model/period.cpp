/*
 * Maps report period m (1..12) to file suffixes and month labels by indexing PeriodSuffixTable and
 * MonthNameTable, and builds and recognises unit data file names. Every lookup passes m through
 * Checked first, which throws std::out_of_range outside 1..12.
 */
#include "statistics/model/period.h"

#include <stdexcept>

#include "statistics/model/units.h"

namespace tervalo {
namespace {

int Checked(int m) {
  if (m < 1 || m > 12) throw std::out_of_range("report period out of range");
  return m;
}

}  // namespace

std::string_view CurrentPeriodSuffix(int m) { return PeriodSuffixTable[static_cast<std::size_t>(Checked(m))]; }

std::string_view PreviousPeriodSuffix(int m) {
  // For January, m - 1 would pick the empty entry 0, so the comparison slot key is given instead.
  if (Checked(m) == 1) return kComparisonSlotKey;
  return PeriodSuffixTable[static_cast<std::size_t>(m - 1)];
}

std::string_view TwoPeriodsBackSuffix(int m) {
  if (Checked(m) == 1) return kComparisonSlotName;
  if (m == 2) return kComparisonSlotKey;
  // From March on, it steps two entries back: m = 5 gives entry 3, "_fevral.stat".
  return PeriodSuffixTable[static_cast<std::size_t>(m - 2)];
}

// m + 11 reaches positions 12..23. For example, m = 2 gives position 13.
std::string_view ReportMonthLabel(int m) { return MonthNameTable[static_cast<std::size_t>(Checked(m) + 11)]; }

// m + 10 sits one position before ReportMonthLabel's entry for the same m.
std::string_view PreviousPeriodViewLabel(int m) { return MonthNameTable[static_cast<std::size_t>(Checked(m) + 10)]; }

std::optional<std::string_view> PrintedReportMonthName(int m) {
  if (Checked(m) == 1) return std::nullopt;
  return MonthNameTable[static_cast<std::size_t>(m - 1)];
}

std::string_view PrintedCurrentMonthName(int m) { return MonthNameTable[static_cast<std::size_t>(Checked(m))]; }

std::string DataFileName(std::string_view key, std::string_view suffix) {
  std::string name(key);
  name += suffix;
  return name;
}

bool IsDataFileName(std::string_view name) {
  for (const Unit& unit : UnitList) {
    if (!name.starts_with(unit.key)) continue;
    // The loop starts at 1, so the empty entry 0 never matches. The text after the key must equal
    // a whole suffix, not just begin with one.
    for (std::size_t m = 1; m < PeriodSuffixTable.size(); ++m)
      if (name.substr(unit.key.size()) == PeriodSuffixTable[m]) return true;
  }
  return false;
}

}  // namespace tervalo
