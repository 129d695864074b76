#include "statistics/check/check_engine.h"

#include "statistics/check/check_texts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"

namespace tervalo::check {

CheckEngine::CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, wb::CheckHost& host)
    : book_(book), log_(log), beeper_(beeper), check_(book, log, host, SelectorItemTexts) {}

void CheckEngine::Prepare() {
  ReportImages& images = book_.images();
  for (TervaloImage* image : {&images.ComparisonImage1, &images.ComparisonImage2, &images.ComparisonImage3})
    image->MakePresent();
}

wb::CheckOutcome CheckEngine::Check() {
  // The working image must hold the current period of the selected unit.
  ReturnToCurrentPeriod(book_, beeper_);

  std::int32_t reportTotal = 0;
  const auto lines = [this, &reportTotal](wb::CheckOutcome& outcome) {
    if (!book_.state().AllUnitsCheck) log_.Append(kCheckHeader);
    const double total = book_.CurrentReportTotal();
    reportTotal = book_.profile().AsInteger(total);
    // A figure that is not a number makes the total NaN, which truncates to 0: such a
    // report is not empty (as for the saves), and its rules must see (and fail on) it.
    if (!book_.profile().IsEmpty(total)) return true;
    log_.Append(wb::kEmptyReportMark);
    log_.Append("");
    outcome.emptyReport = true;
    return false;
  };
  const auto rules = [this, &reportTotal](const wb::CheckOutcome& outcome) {
    // Figures whose save failed are still to be written: leaving keeps trying.
    if (!outcome.saveFailed) book_.CheckedAsSaved();
    Dispatch(reportTotal);
  };
  return check_.CheckSelectedUnit(lines, rules);
}

void CheckEngine::Dispatch(std::int32_t reportTotal) {
  ReportImages& images = book_.images();
  RuleContext k(images, book_.state().Today.month, reportTotal, log_, recorder_);

  switch (book_.state().Today.month) {
    case 8:
      TakeCurrent(images.ComparisonImage1);
      if (ReadMonth(images.ComparisonImage3, 7)) {
        blocks_.augustCrossForm(k);
        TakeCurrent(images.ComparisonImage1);
        if (ReadMonth(images.ComparisonImage2, 6)) blocks_.augustProgression(k);
      }
      break;
    case 1:
      TakeCurrent(images.ComparisonImage3);
      if (ReadMonth(images.ComparisonImage1, 12)) {
        blocks_.januaryCrossForm(k);
        // January has no earlier period file: the lookup names a file no command writes.
        TakeCurrent(images.ComparisonImage1);
        if (ReadPreviousPeriod(images.ComparisonImage2)) blocks_.monthlyProgression(k);
      }
      break;
    case 7:
      TakeCurrent(images.ComparisonImage3);
      if (ReadMonth(images.ComparisonImage1, 6)) {
        blocks_.julyCrossForm(k);
      } else {
        log_.Append(kMayFileNotFound);
        log_.Append(" ");
      }
      break;
    case 2:
      TakeCurrent(images.ComparisonImage1);
      if (ReadPreviousPeriod(images.ComparisonImage2)) {
        blocks_.monthlyProgression(k);
        // The annual report the progression block has just read.
        images.ComparisonImage3 = images.ComparisonImage2;
        blocks_.februaryOpeningBalance(k);
      }
      break;
    default:
      TakeCurrent(images.ComparisonImage1);
      if (ReadPreviousPeriod(images.ComparisonImage2)) blocks_.monthlyProgression(k);
      break;
  }
  // The working image still holds the unit's report after a progression block, so
  // LoadedUnit keeps its owner: later edits reach the unit's file on the next switch.
  blocks_.report(k);
}

void CheckEngine::CheckAllUnits() {
  // The save before the run writes the current period only: another period on screen
  // goes first, as in the check of one unit.
  ReturnToCurrentPeriod(book_, beeper_);
  check_.CheckAllUnits([this] { Check(); });
}

void CheckEngine::TakeCurrent(TervaloImage& image) { image = book_.images().WorkingImage; }

bool CheckEngine::ReadMonth(TervaloImage& image, int p) {
  const std::string_view key = UnitList.at(static_cast<std::size_t>(book_.state().SelectedUnit)).key;
  return image.ReadFile(book_.workFolder() / DataFileName(key, CurrentPeriodSuffix(p)));
}

bool CheckEngine::ReadPreviousPeriod(TervaloImage& image) {
  const std::string_view key = UnitList.at(static_cast<std::size_t>(book_.state().SelectedUnit)).key;
  return image.ReadFile(book_.workFolder() / DataFileName(key, PreviousPeriodSuffix(book_.state().Today.month)));
}

}  // namespace tervalo::check
