/*
 * Builds the unit tables from the organisation's table at compile time, and the
 * consolidation-order copy on first use. UnitList and SelectorItemTexts share the organisation's
 * indexes, so entry i of each describes the same unit.
 */
#include "statistics/model/units.h"

#include <cstddef>

#include "workbench/core/organisation_units.h"

namespace tervalo {
namespace {

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

constexpr std::array<Unit, kUnitCount> UnitList = [] {
  std::array<Unit, kUnitCount> list{};
  for (int i = 0; i < kUnitCount; ++i) {
    const wb::OrganisationUnit& unit = wb::OrganisationUnits[At(i)];
    list[At(i)] = {unit.name, unit.key};
  }
  return list;
}();

constexpr std::array<std::string_view, kUnitCount> SelectorItemTexts = [] {
  std::array<std::string_view, kUnitCount> texts{};
  for (int i = 0; i < kUnitCount; ++i) texts[At(i)] = wb::OrganisationUnits[At(i)].selectorText;
  return texts;
}();

const std::array<Unit, kUnitCount>& ConsolidationUnitList() {
  static const std::array<Unit, kUnitCount> list = [] {
    std::array<Unit, kUnitCount> ordered{};
    // Position i takes the unit at kConsolidationOrder[i]: positions up to kCapitalCityOffice keep
    // their own unit, and the next one takes UnitList[kCapitalApparatus]. The static is built
    // once, on the first call.
    for (int i = 0; i < kUnitCount; ++i) ordered[At(i)] = UnitList[At(kConsolidationOrder[At(i)])];
    return ordered;
  }();
  return list;
}

}  // namespace tervalo
