#include "complaints/check/check_engine.h"

#include "complaints/check/check_texts.h"
#include "complaints/model/units.h"

namespace brannoc::check {
namespace {

constexpr int kCheckFontSize = 11;  // points
constexpr int kFirstCheckedUnit = 1;
constexpr int kLastCheckedUnit = kComparisonSlot;  // 105: every entry but the country level

}  // namespace

CheckEngine::CheckEngine(ReportBook& book, wb::ErrorLog& log, CheckHost& host)
    : book_(book), log_(log), host_(host) {}

CheckOutcome CheckEngine::Check() {
  const BrannocState& state = book_.state();
  outcome_ = {};

  log_.SetFontSize(kCheckFontSize);
  host_.LockWindow();
  log_.ResetCounters();
  log_.SetColour(wb::LineColour::Blue);

  // The check works on the unit's file as saved. When the write fails, the figures
  // on screen are newer than the file's, and reloading would silently drop them.
  if (!state.AllUnitsCheck) outcome_.saveFailed = !book_.SaveUnitReportBeforeReplacing();
  if (!outcome_.saveFailed) {
    book_.ClearReport();
    book_.LoadUnitReport();
  }

  host_.ShowErrorWindow();
  // The lines below are about the figures on screen, not the file's.
  if (const wb::WriteFailure* failure = book_.LastWriteFailure(); outcome_.saveFailed && failure != nullptr)
    wb::AppendUnsavedCheckNote(log_, *failure);
  log_.Append(SelectorItemTexts.at(static_cast<std::size_t>(state.SelectedUnit)));
  if (book_.CurrentReportEmpty()) {
    log_.Append(kEmptyReportMark);
    outcome_.emptyReport = true;
  }

  log_.SetColour(wb::LineColour::Red);
  log_.GrossErrorCount = 0;
  RuleContext k(book_.images().WorkingImage, log_, recorder_);
  SumRules(k);

  if (state.AllUnitsCheck == 0) ClosingHint();
  log_.Append(" ");
  if (runFile_ != nullptr)
    runFile_->Write(log_);
  else
    wb::WriteErrorListFile(log_, book_.workFolder());
  outcome_.fileWritten = true;
  return outcome_;
}

void CheckEngine::ClosingHint() {
  for (int i = 0; i < 4; ++i) log_.Append(" ");
  log_.SetColour(wb::LineColour::Blue);
  log_.Append(kClosingHint);
}

void CheckEngine::CheckAllUnits() {
  // The run reloads every unit: figures typed in before it reach their file first,
  // and figures whose save failed stay on screen with their owner instead.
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
  ClosingHint();
  host_.ShowErrorWindow();
}

}  // namespace brannoc::check
