#pragma once
// The reporting units, in selector order and in consolidation order.
#include <array>
#include <string_view>

namespace tervalo {

struct Unit {
  std::string_view name;  // as the forms' font writes it (stored as Windows-1251 text)
  std::string_view key;   // ASCII file key: the data file is key + period suffix
};

inline constexpr int kUnitCount = 107;

// Indexes in UnitList (selector order).
inline constexpr int kCountryLevel = 0;
inline constexpr int kCentralApparatus = 1;
inline constexpr int kCapitalCityOffice = 4;
inline constexpr int kFirstDistrictOffice = 5;   // 5..69: the district and city offices
inline constexpr int kCapitalApparatus = 70;     // the capital-city office's own apparatus
inline constexpr int kFirstCapitalDistrict = 71;  // 71..82: the capital city's district offices
inline constexpr int kLastCapitalDistrict = 82;
inline constexpr int kComparisonSlot = 106;

// The organisation's units, names and keys: the one table to replace for another
// organisation. Entry 0 is the country level, entry 106 the comparison slot.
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
