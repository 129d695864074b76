/*
 * Out-of-line members of the report book's profile. They build a unit's current-period file name,
 * used directly or through a consolidation position, and refuse ordinary saves of the country
 * level and the comparison slot. They also test whether a total is empty, complete a layout's
 * geometry and expand place tokens. ReturnToCurrentPeriod leaves another period's view before a
 * current-period command.
 */
#include "statistics/model/profile.h"

#include <cmath>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "statistics/tables/place_names.h"

namespace tervalo {
namespace {

constexpr int kOtherPeriodBeepHz = 800;
constexpr int kOtherPeriodBeepMs = 100;

}  // namespace

std::string TervaloProfile::FileName(int unit, const State& state) const {
  // Only the month of Today picks the period suffix. A unit outside UnitList throws from at().
  return DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, CurrentPeriodSuffix(state.Today.month));
}

std::string_view TervaloProfile::ConsolidationName(int position) const {
  return ConsolidationUnitList().at(static_cast<std::size_t>(position)).name;
}

std::string TervaloProfile::ConsolidationFileName(int position, const State& state) const {
  // The position is first mapped to a unit number through kConsolidationOrder, then named like any
  // unit file.
  return FileName(kConsolidationOrder.at(static_cast<std::size_t>(position)), state);
}

bool TervaloProfile::SaveRefused(int unit) { return unit == kCountryLevel || unit == kComparisonSlot; }

bool TervaloProfile::IsEmpty(Total total) const { return !std::isnan(total) && wb::TruncateToInt32(total) == 0; }

wb::ViewGeometry TervaloProfile::Geometry(const wb::ViewLayout& layout, const State& state) const {
  // Layout sentinels take the state's sizes. For example, column0Width 100 with the extra-width
  // flag and FirstColumnExtraWidth 70 gives 170.
  return {layout.width == wb::kGridViewWidth ? state.GridViewWidth : layout.width,
          layout.height == wb::kGridViewHeight ? state.GridViewHeight : layout.height,
          layout.column0Width + (layout.column0AddsExtraWidth ? state.FirstColumnExtraWidth : 0)};
}

std::string TervaloProfile::ShownText(std::string_view text) const { return ExpandPlaceNames(text); }

void ReturnToCurrentPeriod(ReportBook& book, wb::Beeper& beeper) {
  // Does nothing unless another period is shown, so callers may call it every time.
  if (!book.state().OtherPeriodShown) return;
  beeper.Beep(kOtherPeriodBeepHz, kOtherPeriodBeepMs);
  book.SwitchUnit();
}

}  // namespace tervalo
