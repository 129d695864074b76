// The unit table: its fixed entries, what file keys and names may hold, and the
// consolidation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "workbench/core/cp1251.h"

namespace tervalo {
namespace {

// UnitList is indexed with size_t, so int indexes go through this conversion.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Each byte goes through unsigned char, because std::tolower is only defined for values an
// unsigned char can hold.
std::string Lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

TEST(Units, FixedEntries) {
  EXPECT_EQ(UnitList[At(kCountryLevel)].key, "KSRES");
  EXPECT_EQ(UnitList[At(kComparisonSlot)].name, "Mugayise ()");
  EXPECT_EQ(UnitList[At(kComparisonSlot)].key, "mugayise");
  EXPECT_EQ(SelectorItemTexts[At(kComparisonSlot)], " Mugayise ()");
  // The period lookups of January and February fall back on the comparison slot.
  EXPECT_EQ(UnitList[At(kComparisonSlot)].name, kComparisonSlotName);
  EXPECT_EQ(UnitList[At(kComparisonSlot)].key, kComparisonSlotKey);
}

TEST(Units, KeysAreUsableUniqueFileNames) {
  std::set<std::string_view> exact;
  std::set<std::string> folded;
  for (int i = 0; i < kUnitCount; ++i) {
    const std::string_view key = UnitList[At(i)].key;
    SCOPED_TRACE("unit " + std::to_string(i) + " key " + std::string(key));
    // Each key is 3 to 42 characters from ASCII letters, '_' and '-'. The second set compares keys
    // after lowercasing, so a key may not differ from another only by case.
    EXPECT_GE(key.size(), 3u);
    EXPECT_LE(key.size(), 42u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    }));
    EXPECT_TRUE(exact.insert(key).second) << "key used twice";
    // Keys also name files on case-insensitive shares.
    EXPECT_TRUE(folded.insert(Lowered(key)).second) << "key differs from another only by case";
  }
}

TEST(Units, NamesAndSelectorTextsFitTheCodePage) {
  std::set<std::string_view> names;
  for (int i = 0; i < kUnitCount; ++i) {
    const Unit& unit = UnitList[At(i)];
    SCOPED_TRACE("unit " + std::to_string(i) + " " + std::string(unit.key));
    // Each name must encode to 1 to 57 bytes and be unique. A '?' in the encoded bytes is taken as
    // a character Windows-1251 cannot hold.
    const std::string name = wb::cp1251::Encode(unit.name);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 57u);
    EXPECT_EQ(name.find('?'), std::string::npos) << "name has a letter outside Windows-1251";
    EXPECT_TRUE(names.insert(unit.name).second) << "name used twice";

    const std::string text = wb::cp1251::Encode(SelectorItemTexts[At(i)]);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('?'), std::string::npos) << "selector text has a letter outside Windows-1251";
  }
}

TEST(Units, ConsolidationOrderPutsTheCapitalUnitsAfterTheCapitalOffice) {
  const auto& consolidation = ConsolidationUnitList();
  struct Range {
    int firstPosition, lastPosition, firstUnit;
  };
  // The ranges are {first position, last position, first unit}. Position 5 maps to unit 70 and
  // position 17 to unit 82. Position 18 then maps to unit 5, so units 5 to 69 come after units 70
  // to 82. Positions 0 to 4 and 83 to 106 keep their own unit numbers.
  for (const Range& range : {Range{0, 4, 0}, Range{5, 17, 70}, Range{18, 82, 5}, Range{83, 106, 83}}) {
    for (int position = range.firstPosition; position <= range.lastPosition; ++position) {
      const int unit = range.firstUnit + position - range.firstPosition;
      SCOPED_TRACE("position " + std::to_string(position) + " unit " + std::to_string(unit));
      // Both key and name are compared, so an entry matches a unit only when it holds that unit's
      // key and name.
      EXPECT_EQ(consolidation[At(position)].key, UnitList[At(unit)].key);
      EXPECT_EQ(consolidation[At(position)].name, UnitList[At(unit)].name);
    }
  }
}

}  // namespace
}  // namespace tervalo
