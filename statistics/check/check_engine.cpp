#include "statistics/check/check_engine.h"

#include "statistics/check/check_texts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"

namespace tervalo::check {
namespace {

constexpr int kCheckFontSize = 11;  // points
constexpr int kFirstCheckedUnit = 1;
constexpr int kLastCheckedUnit = 106;

}  // namespace

CheckEngine::CheckEngine(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, CheckHost& host)
    : book_(book), log_(log), beeper_(beeper), host_(host) {}

CheckOutcome CheckEngine::Check() {
  const TervaloState& state = book_.state();
  outcome_ = {};

  // The working image must hold the current period of the selected unit.
  ReturnToCurrentPeriod(book_, beeper_);

  log_.SetFontSize(kCheckFontSize);
  host_.DisableUnitSelector();
  log_.ResetCounters();
  log_.SetColour(wb::LineColour::Blue);

  // The check works on the unit's file as saved. When the write fails, the figures
  // on screen are newer than the file's, and reloading would silently drop them.
  if (!state.AllUnitsCheck) outcome_.saveFailed = !book_.SaveUnitReportBeforeReplacing();
  if (!outcome_.saveFailed) book_.LoadUnitReport();

  host_.ShowErrorWindow();
  // The lines below are about the figures on screen, not the file's.
  if (const wb::WriteFailure* failure = book_.LastWriteFailure(); outcome_.saveFailed && failure != nullptr)
    wb::AppendUnsavedCheckNote(log_, *failure);
  log_.Append(SelectorItemTexts.at(static_cast<std::size_t>(state.SelectedUnit)));
  if (state.AllUnitsCheck == 0) log_.Append(kCheckHeader);

  const double total = book_.CurrentReportTotal();
  const std::int32_t reportTotal = book_.profile().AsInteger(total);
  // A figure that is not a number makes the total NaN, which truncates to 0: such a
  // report is not empty (as for the saves), and its rules must see (and fail on) it.
  if (book_.profile().IsEmpty(total)) {
    log_.Append(kEmptyReportMark);
    log_.Append("");
    outcome_.emptyReport = true;
    return outcome_;
  }

  log_.SetColour(wb::LineColour::Red);
  log_.GrossErrorCount = 0;
  // Figures whose save failed are still to be written: leaving keeps trying.
  if (!outcome_.saveFailed) book_.CheckedAsSaved();
  Dispatch(reportTotal);
  ClosingLines();
  return outcome_;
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

void CheckEngine::ClosingLines() {
  if (book_.state().AllUnitsCheck == 0) {
    for (int i = 0; i < 4; ++i) log_.Append(" ");
    log_.SetColour(wb::LineColour::Blue);
    log_.Append(kClosingHint);
  }
  log_.Append(" ");
  if (runFile_ != nullptr)
    runFile_->Write(log_);
  else
    wb::WriteErrorListFile(log_, book_.workFolder());
  outcome_.fileWritten = true;
}

void CheckEngine::CheckAllUnits() {
  // The save below writes the current period only: another period on screen goes
  // first, as in the check of one unit.
  ReturnToCurrentPeriod(book_, beeper_);
  // The run loads every unit's file over the working image: figures whose save
  // failed stay on screen with their owner instead.
  if (!book_.SaveUnitReportBeforeReplacing()) return;

  book_.BeginCheckOfAllUnits();
  // Whatever ends the run, the flag goes off and the image, which then holds some
  // other unit's report, has no owner that a unit switch could write it into.
  struct RunEnd {
    ReportBook& book;
    ~RunEnd() {
      book.EndCheckOfAllUnits();
      book.DisownWorkingImage();
    }
  } runEnd{book_};
  const wb::ErrorListFileRun file(book_.workFolder(), runFile_);

  for (int unit = kFirstCheckedUnit; unit <= kLastCheckedUnit; ++unit) {
    book_.SelectUnit(unit);
    Check();
  }
  book_.EndCheckOfAllUnits();
  for (int i = 0; i < 4; ++i) log_.Append(" ");
  log_.SetColour(wb::LineColour::Blue);
  log_.Append(kClosingHint);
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
