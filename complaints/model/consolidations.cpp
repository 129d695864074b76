#include "complaints/model/consolidations.h"

#include <string>

#include "complaints/model/consolidation_texts.h"
#include "complaints/model/data_files.h"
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
    .totalFirstTable = 1,
    .totalLastTable = kImageBlocks,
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

bool BookConsolidationHost::RestrictedMode() const { return book_.state.RestrictedMode != 0; }

void BookConsolidationHost::SaveSelectedUnit() { book_.SaveUnitReport(); }

void BookConsolidationHost::ReleaseWorkingImage() {
  // Figures whose save failed stay on screen with their owner: the run stops.
  released_ = book_.SaveUnitReportBeforeReplacing();
  if (!released_) return;
  book_.ClearReport();
  // Without an owner, a later unit switch does not save the sums shown.
  book_.state.LoadedUnit = kCountryLevel;
}

void BookConsolidationHost::SelectConsolidatedUnit(int item) {
  book_.SelectUnit(item);
}

std::string_view BookConsolidationHost::DisplayName(int position) const {
  return ConsolidationUnitList().at(static_cast<std::size_t>(position)).name;
}

std::filesystem::path BookConsolidationHost::DataFile(int position) const {
  const std::string_view key = ConsolidationUnitList().at(static_cast<std::size_t>(position)).key;
  return book_.workFolder() / (std::string(key) + std::string(kDataFileSuffix));
}

void BookConsolidationHost::ReloadConsolidatedUnit() { book_.LoadUnitReport(); }

void BookConsolidationHost::Finish(const wb::ConsolidationMember& member) {
  if (member.progress.maximum > 0) HideProgress();
  if (member.errorWindowFocusedAtEnd) FocusErrorWindow();
}

void RunConsolidation(const wb::ConsolidationMember& member, ReportBook& book, BookConsolidationHost& host,
                      wb::ErrorLog& log, wb::Beeper& beeper, wb::MessageBoxes& boxes) {
  ReportImages& images = book.images();
  // What the command wrote is kept only while it runs.
  struct Forget {
    ReportBook& book;
    ~Forget() { book.keptFile().Forget(); }
  } forget{book};
  wb::Consolidation<BrannocImage>(kConsolidationFamily, images.SourceImage, images.Accumulator, host, log, beeper,
                                  boxes)
      .Run(member);
}

}  // namespace brannoc
