/*
 * Sets out the four consolidation commands as constant data for the shared runner. Each member
 * names its target position and item, its source position ranges, its table span, its beeps, its
 * error-window colour, its heading and the lines shown for an empty source. Both country commands
 * point at the central apparatus member through runsFirst, so that it runs before them. The host
 * override returns to the current period before the shared host releases the working image.
 */
#include "statistics/model/consolidations.h"

#include "statistics/model/units.h"

namespace tervalo {
namespace {

// Consolidation-list positions of the sources, in order.
constexpr wb::UnitRange kDepartments[] = {{83, 102}};
// Positions 1 and 4 are the central apparatus and capital-city targets, so the country sum takes
// their consolidated figures rather than their own sources (83 to 102 and 5 to 17). Position 0,
// the country target, is not among its sources.
constexpr wb::UnitRange kCountrySources[] = {{1, 4}, {18, 82}};
constexpr wb::UnitRange kCapitalCitySources[] = {{5, 17}};
// The table-1 variant stops at position 70, so positions 71 to 82 are left out of it.
constexpr wb::UnitRange kCountryTable1Sources[] = {{1, 4}, {18, 70}};

constexpr std::string_view kEmptySourceLines[] = {"                          Б о ш д у р "};
constexpr std::string_view kEmptySourceLinesTable1[] = {"Бошдур", " "};


// These positions must match the targets' places in the consolidation list that the source ranges
// index.
constexpr int kCountryLevelPosition = 0;
constexpr int kCentralApparatusPosition = 1;
constexpr int kCapitalCityPosition = 4;

}  // namespace

// Shared by all four members through RunConsolidation.
constexpr wb::ConsolidationFamily kConsolidationFamily = {
    .refusal = "Digget!!!!   Bu emeliyyat uchun selahiyyetiniz yoxdur",
    .failedWriteBeep = {300, 300},
};

// No runsFirst: the departments are plain sources here.
constexpr wb::ConsolidationMember kCentralApparatusConsolidation = {
    .target = kCentralApparatusPosition,
    .targetItem = kCentralApparatus,
    .sources = kDepartments,
    .firstTable = 1,
    .lastTable = 45,
    .emptySourceBeep = {700, 700},
    .errorWindowColour = wb::LineColour::Green,
    .heading = "    Мяркязи апарат цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ",
    .emptySourceLines = kEmptySourceLines,
    .showsFirstTableAtEnd = true,
};

constexpr wb::ConsolidationMember kCountryConsolidation = {
    .runsFirst = &kCentralApparatusConsolidation,
    .target = kCountryLevelPosition,
    .targetItem = kCountryLevel,
    .sources = kCountrySources,
    .firstTable = 1,
    .lastTable = 45,
    .emptySourceBeep = {700, 200},
    .errorWindowColour = wb::LineColour::Green,
    .heading = "    Ъямлямядя тапылмайан прокурорлугларын сийащысы  ",
    .emptySourceLines = kEmptySourceLines,
    .showsFirstTableAtEnd = true,
};

constexpr wb::ConsolidationMember kCapitalCityConsolidation = {
    .target = kCapitalCityPosition,
    .targetItem = kCapitalCityOffice,
    .sources = kCapitalCitySources,
    .firstTable = 1,
    .lastTable = 45,
    .emptySourceBeep = {700, 700},
    .errorWindowColour = wb::LineColour::Green,
    .heading = "    Orvest шящяр прокурорлуьу цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ",
    .emptySourceLines = kEmptySourceLines,
    .showsFirstTableAtEnd = true,
};

// Only table 1 is summed, and with SummedTablesOnly it is stored into the country file beside that
// file's other tables. Unlike the other members, it saves before refusing, shows a red error
// window that takes focus, and uses the two-line empty-source text without showing the first table
// at the end.
constexpr wb::ConsolidationMember kCountryTable1Consolidation = {
    .runsFirst = &kCentralApparatusConsolidation,
    .savesBeforeRefusal = true,
    .target = kCountryLevelPosition,
    .targetItem = kCountryLevel,
    .sources = kCountryTable1Sources,
    .firstTable = 1,
    .lastTable = 1,
    .storage = wb::ResultStorage::SummedTablesOnly,
    .emptySourceBeep = {700, 300},
    .errorWindowColour = wb::LineColour::Red,
    .errorWindowTakesFocus = true,
    .heading = "    Ъямлямядя тапылмайан прокурорлугларын сийащысы  ",
    .emptySourceLines = kEmptySourceLinesTable1,
    .showsFirstTableAtEnd = false,
};

// The return comes first so that the base release works on the current period's figures, not on
// another period left on screen.
void BookConsolidationHost::ReleaseWorkingImage() {
  // Back to the current period first, as the check does.
  ReturnToCurrentPeriod(book_, beeper_);
  wb::BookConsolidationHost<TervaloProfile>::ReleaseWorkingImage();
}


}  // namespace tervalo
