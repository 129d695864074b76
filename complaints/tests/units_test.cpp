/*
 * Checks the unit tables that name brannoc's files. Each consolidation entry needs a unique key of
 * 3 to 42 letters, '_' or '-', and a name that encodes to 3 to 57 bytes with no '?'. The
 * consolidation list is UnitList with TransportPolice inserted at position five. Each selector
 * text begins with a blank, and UnitList follows the organisation's units with the capital
 * apparatus skipped.
 */
#include "complaints/model/units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "workbench/core/cp1251.h"
#include "workbench/core/organisation_units.h"

namespace brannoc {
namespace {

TEST(Units, KeysAndNamesAreFileSafeUniqueAndOfTheirLengths) {
  std::set<std::string> keys;
  for (const Unit& unit : ConsolidationUnitList()) {
    SCOPED_TRACE(std::string(unit.key));
    EXPECT_TRUE(keys.insert(std::string(unit.key)).second);
    EXPECT_GE(unit.key.size(), 3u);
    EXPECT_LE(unit.key.size(), 42u);
    // The cast to unsigned char keeps std::isalpha defined for bytes above 127.
    for (const char ch : unit.key) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-');
    const std::string bytes = wb::cp1251::Encode(unit.name);
    EXPECT_GE(bytes.size(), 3u);
    EXPECT_LE(bytes.size(), 57u);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
  }
  // A failed insert above marks a duplicate, so 107 here means 107 distinct keys.
  EXPECT_EQ(keys.size(), 107u);
}

TEST(Units, ConsolidationOrderInsertsTheTransportPoliceAtPositionFive) {
  const auto& list = ConsolidationUnitList();
  EXPECT_EQ(list[0].key, "KSRES");
  EXPECT_EQ(list[0].name, "КР цзря");
  for (int p = 0; p < 5; ++p) EXPECT_EQ(list[static_cast<std::size_t>(p)].key, UnitList[static_cast<std::size_t>(p)].key);
  EXPECT_EQ(list[5].key, TransportPolice.key);
  // From position six on, the list lags UnitList by one: list[6] is UnitList[5].
  for (int p = 6; p < kConsolidationUnitCount; ++p)
    EXPECT_EQ(list[static_cast<std::size_t>(p)].key, UnitList[static_cast<std::size_t>(p - 1)].key) << p;
  EXPECT_EQ(list[106].name, "Mugayise ()");
  EXPECT_EQ(list[106].key, "mugayise");
  EXPECT_EQ(UnitList[kComparisonSlot].key, "mugayise");
}

TEST(Units, SelectorTextsBeginWithABlank) {
  for (const std::string_view text : SelectorItemTexts) EXPECT_EQ(text.substr(0, 1), " ") << text;
  EXPECT_EQ(SelectorItemTexts[kComparisonSlot], " Mugayise ()");
}

// The keys name the files on disk: brannoc's units are the organisation's, in its
// order, without the capital-city office's own apparatus.
TEST(Units, AreTheOrganisationsUnitsWithoutTheCapitalApparatus) {
  namespace org = wb::organisation;
  int unit = 0;
  for (int i = 0; i < org::kUnitCount; ++i) {
    // After this skip, `unit` runs one behind `i`.
    if (i == org::kCapitalApparatus) continue;
    SCOPED_TRACE("unit " + std::to_string(unit));
    const wb::OrganisationUnit& own = wb::OrganisationUnits[static_cast<std::size_t>(i)];
    EXPECT_EQ(UnitList[static_cast<std::size_t>(unit)].key, own.key);
    // At the country level only the key must match, not the name.
    if (unit != kCountryLevel) {
      EXPECT_EQ(UnitList[static_cast<std::size_t>(unit)].name, own.name);
    }
    const std::string text(own.selectorText);
    // A selector text that lacks a leading blank is expected with one prepended.
    EXPECT_EQ(SelectorItemTexts[static_cast<std::size_t>(unit)], text.starts_with(' ') ? text : " " + text);
    ++unit;
  }
  // Every organisation unit except the capital apparatus maps to exactly kUnitCount entries.
  EXPECT_EQ(unit, kUnitCount);
}

}  // namespace
}  // namespace brannoc
