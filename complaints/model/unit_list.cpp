#include "complaints/model/units.h"

#include <cstddef>

#include "workbench/core/organisation_units.h"

namespace brannoc {
namespace {

namespace org = wb::organisation;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The organisation's entry of each UnitList entry: all of them in the same order,
// except the capital-city office's own apparatus, which brannoc does not know.
constexpr int OrganisationIndex(int unit) { return unit < org::kCapitalApparatus ? unit : unit + 1; }

static_assert(kUnitCount == org::kUnitCount - 1);
static_assert(OrganisationIndex(kCountryLevel) == org::kCountryLevel &&
              OrganisationIndex(kCentralApparatus) == org::kCentralApparatus &&
              OrganisationIndex(kCapitalCityOffice) == org::kCapitalCityOffice &&
              OrganisationIndex(kFirstDistrictOffice) == org::kFirstDistrictOffice &&
              OrganisationIndex(kFirstCapitalDistrict) == org::kFirstCapitalDistrict &&
              OrganisationIndex(kFirstDepartment) == org::kFirstDepartment &&
              OrganisationIndex(kFirstAgency) == org::kFirstAgency &&
              OrganisationIndex(kComparisonSlot) == org::kComparisonSlot);

// brannoc's own name of the country level: the country's abbreviation and the word for "by".
constexpr std::string_view kCountryLevelName = "КР цзря";

// The selector's texts stand after a blank; a text that begins with one keeps it.
constexpr bool NeedsBlank(std::string_view text) { return text.empty() || text.front() != ' '; }

constexpr std::size_t SelectorCharCount() {
  std::size_t count = 0;
  for (int i = 0; i < kUnitCount; ++i) {
    const std::string_view text = wb::OrganisationUnits[At(OrganisationIndex(i))].selectorText;
    count += text.size() + (NeedsBlank(text) ? 1 : 0);
  }
  return count;
}

// The selector's texts one after another; SelectorItemTexts points into it.
constexpr std::array<char, SelectorCharCount()> kSelectorChars = [] {
  std::array<char, SelectorCharCount()> chars{};
  std::size_t at = 0;
  for (int i = 0; i < kUnitCount; ++i) {
    const std::string_view text = wb::OrganisationUnits[At(OrganisationIndex(i))].selectorText;
    if (NeedsBlank(text)) chars[at++] = ' ';
    for (const char ch : text) chars[at++] = ch;
  }
  return chars;
}();

}  // namespace

constexpr std::array<Unit, kUnitCount> UnitList = [] {
  std::array<Unit, kUnitCount> list{};
  for (int i = 0; i < kUnitCount; ++i) {
    const wb::OrganisationUnit& unit = wb::OrganisationUnits[At(OrganisationIndex(i))];
    list[At(i)] = {unit.name, unit.key};
  }
  list[At(kCountryLevel)].name = kCountryLevelName;
  return list;
}();

constexpr std::array<std::string_view, kUnitCount> SelectorItemTexts = [] {
  std::array<std::string_view, kUnitCount> texts{};
  std::size_t at = 0;
  for (int i = 0; i < kUnitCount; ++i) {
    const std::string_view text = wb::OrganisationUnits[At(OrganisationIndex(i))].selectorText;
    const std::size_t size = text.size() + (NeedsBlank(text) ? 1 : 0);
    texts[At(i)] = std::string_view(kSelectorChars.data() + at, size);
    at += size;
  }
  return texts;
}();

// The transport police: read by the country consolidation, not in the selector.
const Unit TransportPolice = {"Няглиййат полиси", "neqliyyat_polisi"};

const std::array<Unit, kConsolidationUnitCount>& ConsolidationUnitList() {
  static const std::array<Unit, kConsolidationUnitCount> list = [] {
    std::array<Unit, kConsolidationUnitCount> ordered{};
    for (int position = 0; position < kConsolidationUnitCount; ++position) {
      const int unit = UnitAtConsolidationPosition(position);
      ordered[At(position)] = unit == kNotInUnitList ? TransportPolice : UnitList[At(unit)];
    }
    return ordered;
  }();
  return list;
}

}  // namespace brannoc
