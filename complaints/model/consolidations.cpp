#include "complaints/model/consolidations.h"

#include "complaints/model/consolidation_texts.h"
#include "complaints/model/units.h"

namespace brannoc {
namespace {

// Consolidation-list positions of the sources, in order.
constexpr wb::UnitRange kDepartments[] = {{83, 102}};
// The central bodies, the transport police (5) and the 65 district and city offices.
constexpr wb::UnitRange kCountrySources[] = {{1, 70}};
// The same without the last district or city office.
constexpr wb::UnitRange kCountryForm1Sources[] = {{1, 69}};

constexpr std::string_view kEmptySourceLines[] = {kEmptySourceMark};
constexpr std::string_view kEmptySourceLinesForm1[] = {kEmptySourceMarkForm1, " "};

constexpr int kCountryLevelPosition = 0;
constexpr int kCentralApparatusPosition = 1;

}  // namespace

constexpr wb::ConsolidationFamily kConsolidationFamily = {
    .refusal = {},
    .failedWriteBeep = {300, 300},
};

constexpr wb::ConsolidationMember kCentralApparatusConsolidation = {
    .refusedInRestrictedMode = false,
    .target = kCentralApparatusPosition,
    .targetItem = kCentralApparatus,
    .sources = kDepartments,
    .firstTable = 1,
    .lastTable = 3,
    .emptySourceBeep = {700, 700},
    .errorWindowFontSize = 16,
    .errorWindowColour = wb::LineColour::Green,
    .heading = kCentralApparatusHeading,
    .emptySourceLines = kEmptySourceLines,
    .errorWindowFocusedAtEnd = true,
};

constexpr wb::ConsolidationMember kCountryConsolidation = {
    .runsFirst = &kCentralApparatusConsolidation,
    .refusedInRestrictedMode = false,
    .target = kCountryLevelPosition,
    .targetItem = kCountryLevel,
    .sources = kCountrySources,
    .firstTable = 1,
    .lastTable = 3,
    .emptySourceBeep = {700, 700},
    .errorWindowFontSize = 12,
    .errorWindowColour = wb::LineColour::Green,
    .heading = kCountryHeading,
    .emptySourceLines = kEmptySourceLines,
    .progress = {.minimum = 5, .maximum = 153},
};

constexpr wb::ConsolidationMember kCountryForm1Consolidation = {
    .refusedInRestrictedMode = false,
    .target = kCountryLevelPosition,
    .targetItem = kCountryLevel,
    .sources = kCountryForm1Sources,
    .firstTable = 1,
    .lastTable = 1,
    // The country level's form 2 and block 3, as the full consolidation wrote them,
    // stay in its file.
    .storage = wb::ResultStorage::SummedTablesOnly,
    .emptySourceBeep = {700, 300},
    .errorWindowFontSize = 12,
    .errorWindowColour = wb::LineColour::Red,
    .heading = kCountryHeading,
    .emptySourceLines = kEmptySourceLinesForm1,
};

}  // namespace brannoc
