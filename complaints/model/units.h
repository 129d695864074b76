#pragma once
// The reporting units, in selector order (UnitList) and in consolidation order
// (ConsolidationUnitList, which also holds the transport police).
#include <array>
#include <string_view>

namespace brannoc {

struct Unit {
  std::string_view name;  // as the forms' font writes it (stored as Windows-1251 text)
  std::string_view key;   // ASCII file key: the data file is key + "_brannoc.dat"
};

inline constexpr int kUnitCount = 106;

// Indexes in UnitList (selector order).
inline constexpr int kCountryLevel = 0;
inline constexpr int kCentralApparatus = 1;
inline constexpr int kCapitalCityOffice = 4;
inline constexpr int kFirstDistrictOffice = 5;    // 5..69: the district and city offices
inline constexpr int kFirstCapitalDistrict = 70;  // 70..81: the capital city's district offices
inline constexpr int kFirstDepartment = 82;       // 82..101: the departments of the central apparatus
inline constexpr int kFirstAgency = 102;          // 102..104: other state agencies
inline constexpr int kComparisonSlot = 105;
// Start-up looks for the files of entries 0..kLastProbedUnit only.
inline constexpr int kLastProbedUnit = 100;

// The units' names and keys: the organisation's table (workbench/core/
// organisation_units.h, the one table to replace for another organisation) without
// the capital-city office's own apparatus, and with the country level's own name.
// Entry 0 is the country level, entry 105 the comparison slot.
extern const std::array<Unit, kUnitCount> UnitList;

// The selector's item texts, one per UnitList entry in the same order: the
// organisation's wording, each after a blank.
extern const std::array<std::string_view, kUnitCount> SelectorItemTexts;

// The transport police: a unit whose file the country consolidation reads but that
// the selector does not offer and no command writes.
extern const Unit TransportPolice;

// The consolidation order: UnitList with the transport police inserted at position 5.
inline constexpr int kConsolidationUnitCount = kUnitCount + 1;
inline constexpr int kTransportPolicePosition = 5;
inline constexpr int kNotInUnitList = -1;

// The UnitList index at a consolidation position; kNotInUnitList for the transport police.
constexpr int UnitAtConsolidationPosition(int position) {
  if (position < kTransportPolicePosition) return position;
  if (position == kTransportPolicePosition) return kNotInUnitList;
  return position - 1;
}

// The units in consolidation order, as (display name, file key) pairs.
const std::array<Unit, kConsolidationUnitCount>& ConsolidationUnitList();

}  // namespace brannoc
