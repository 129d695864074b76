#pragma once
// The reporting units, in selector order and in consolidation order.
#include <array>
#include <string_view>

#include "workbench/core/organisation_units.h"

namespace tervalo {

struct Unit {
  std::string_view name;  // as the forms' font writes it (stored as Windows-1251 text)
  std::string_view key;   // ASCII file key: the data file is key + period suffix
};

// tervalo keeps every unit of the organisation, in the organisation's order: the
// indexes in UnitList (selector order) are the organisation's.
using wb::organisation::kUnitCount;  // 107
using wb::organisation::kCountryLevel;
using wb::organisation::kCentralApparatus;
using wb::organisation::kCapitalCityOffice;
using wb::organisation::kFirstDistrictOffice;   // 5..69: the district and city offices
using wb::organisation::kCapitalApparatus;      // the capital-city office's own apparatus
using wb::organisation::kFirstCapitalDistrict;  // 71..82: the capital city's district offices
using wb::organisation::kLastCapitalDistrict;
using wb::organisation::kComparisonSlot;  // 106

// The units' names and keys, as the organisation's table gives them
// (workbench/core/organisation_units.h, the one table to replace for another
// organisation). Entry 0 is the country level, entry 106 the comparison slot.
extern const std::array<Unit, kUnitCount> UnitList;

// The selector's item texts, one per UnitList entry in the same order.
extern const std::array<std::string_view, kUnitCount> SelectorItemTexts;

// UnitList index of each consolidation position: the capital city's apparatus and
// district offices follow the capital-city office.
constexpr std::array<int, kUnitCount> ConsolidationOrder() {
  std::array<int, kUnitCount> order{};
  int position = 0;
  for (int i = 0; i <= kCapitalCityOffice; ++i) order[position++] = i;
  for (int i = kCapitalApparatus; i <= kLastCapitalDistrict; ++i) order[position++] = i;
  for (int i = kFirstDistrictOffice; i < kCapitalApparatus; ++i) order[position++] = i;
  for (int i = kLastCapitalDistrict + 1; i < kUnitCount; ++i) order[position++] = i;
  return order;
}
inline constexpr std::array<int, kUnitCount> kConsolidationOrder = ConsolidationOrder();

// The same units in consolidation order.
const std::array<Unit, kUnitCount>& ConsolidationUnitList();

}  // namespace tervalo
