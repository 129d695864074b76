/*
 * Profile members again: a unit's current-period file name, the save refusal for the country level
 * and comparison slot, and the empty-total test.
 */
#include "statistics/model/report_book.h"

#include <cmath>

#include "statistics/model/period.h"
#include "statistics/model/units.h"

namespace tervalo {

std::string TervaloProfile::FileName(int unit, const State& state) const {
  return DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, CurrentPeriodSuffix(state.Today.month));
}

bool TervaloProfile::SaveRefused(int unit) { return unit == kCountryLevel || unit == kComparisonSlot; }

bool TervaloProfile::IsEmpty(Total total) const { return !std::isnan(total) && wb::TruncateToInt32(total) == 0; }

}  // namespace tervalo
