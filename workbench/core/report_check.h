#pragma once
// The frame of a check, the same in both programs: the check of the selected unit (the
// window locked, the report saved and reloaded, the error window shown with the unit's
// line, the program's own lines and rules, the closing lines and "Sehvler.txt") and the
// check over all units into one list. A program gives it the names of its units and,
// at each check, its own lines and rules.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "workbench/core/error_log.h"
#include "workbench/core/report_book.h"
#include "workbench/core/write_failure.h"

namespace wb {

// ---- the lines a check writes itself (none of them counts) ----

// The mark of an empty report.
inline constexpr std::string_view kEmptyReportMark = "Ф О Р М А   Б О Ш Д У Р:";
// The last line of a list, after four blank lines (its opening parenthesis is not
// closed).
inline constexpr std::string_view kCheckClosingHint =
    "(Бу пянъяряни чап елямяк цчцн маусла щямин пянъярянин истянилян йериндя ики дяфя дал-бадал тыклайын. Бу пянъяряни баьламаг цчцн клавиатурада ESC дцймясини басын";

// What a check asks of the window around it. The units it goes to it selects through
// the book, whose selector view shows them.
class CheckHost {
 public:
  virtual ~CheckHost() = default;
  // Locks what must not be used while the error window is shown (the unit selector
  // among it); leaving the error window unlocks it.
  virtual void LockWindow() = 0;
  // Shows the error window and gives it the focus.
  virtual void ShowErrorWindow() = 0;
};

// How the last check went, for the commands that run it and read the counters.
struct CheckOutcome {
  bool emptyReport = false;  // the report is empty (the program says whether its rules ran)
  // The save at the start failed: the figures checked are those on screen, which
  // the unit's file does not hold. A sender must not send that file.
  bool saveFailed = false;
  bool fileWritten = false;  // "Sehvler.txt" was written
};

template <typename Book>
class ReportCheck {
 public:
  static constexpr int kFontSize = 11;  // points

  // unitNames: a unit's line, by unit; entry 0 is the country level, which the check
  // over all units leaves out.
  ReportCheck(Book& book, ErrorLog& log, CheckHost& host, std::span<const std::string_view> unitNames)
      : book_(book), log_(log), host_(host), unitNames_(unitNames) {}

  // The check of the selected unit. Under the unit's line, lines(CheckOutcome&) writes
  // the program's own lines and returns whether the rules run; when they do, the colour
  // turns red, GrossErrorCount is reset, rules(const CheckOutcome&) runs them and the
  // closing lines follow, and the list is written into "Sehvler.txt" (during the check
  // over all units it grows by the unit's lines instead). Throws (the file-creation
  // error) when "Sehvler.txt" cannot be written; the log keeps its lines.
  template <typename Lines, typename Rules>
  CheckOutcome CheckSelectedUnit(Lines lines, Rules rules) {
    outcome_ = {};
    log_.SetFontSize(kFontSize);
    host_.LockWindow();
    log_.ResetCounters();
    log_.SetColour(LineColour::Blue);

    // The check works on the unit's file as saved. When the write fails, the figures
    // on screen are newer than the file's, and reloading would silently drop them.
    if (!book_.state().AllUnitsCheck) outcome_.saveFailed = !book_.SaveUnitReportBeforeReplacing();
    if (!outcome_.saveFailed) book_.LoadUnitReport();

    host_.ShowErrorWindow();
    // The lines below are about the figures on screen, not the file's.
    if (const WriteFailure* failure = book_.LastWriteFailure(); outcome_.saveFailed && failure != nullptr)
      AppendUnsavedCheckNote(log_, *failure);
    log_.Append(UnitName(book_.state().SelectedUnit));
    if (!lines(outcome_)) return outcome_;

    log_.SetColour(LineColour::Red);
    log_.GrossErrorCount = 0;
    rules(static_cast<const CheckOutcome&>(outcome_));

    if (!book_.state().AllUnitsCheck) AppendClosingHint();
    log_.Append(" ");
    if (runFile_ != nullptr)
      runFile_->Write(log_);
    else
      WriteErrorListFile(log_, book_.workFolder());
    outcome_.fileWritten = true;
    return outcome_;
  }

  // The check over all units into one list: checkUnit() checks each selected unit, the
  // closing hint ends the list on screen (the file ends with the last unit's lines).
  // False when the save before the run failed: nothing is checked then.
  template <typename CheckUnit>
  bool CheckAllUnits(CheckUnit checkUnit) {
    // The run loads every unit's file over the working image: figures typed in before
    // it reach their file first, and figures whose save failed stay on screen with
    // their owner instead.
    if (!book_.SaveUnitReportBeforeReplacing()) return false;
    {
      Run run(book_, runFile_);
      for (int unit = kCountryLevel + 1; unit < static_cast<int>(unitNames_.size()); ++unit) {
        book_.SelectUnit(unit);
        checkUnit();
        // Every unit empties the grid and fills it again, and nothing draws it before
        // the run ends: after the first (which closes an open cell editor as before),
        // the grid is filled once, with what the last unit leaves.
        run.HoldGrid();
      }
    }
    AppendClosingHint();
    return true;
  }

  const CheckOutcome& LastOutcome() const { return outcome_; }

 private:
  // One check over all units: the book's run from its beginning to its end, however
  // it ends, with one writer of "Sehvler.txt" meanwhile (synced before the run ends).
  class Run {
   public:
    Run(Book& book, ErrorListFileWriter*& slot) : flag_(book), file_(book.workFolder(), slot), held_(book) {}

    void HoldGrid() { held_.Hold(); }

   private:
    struct Flag {
      explicit Flag(Book& runBook) : book(runBook) { book.BeginCheckOfAllUnits(); }
      ~Flag() { book.EndCheckOfAllUnits(); }
      Flag(const Flag&) = delete;
      Flag& operator=(const Flag&) = delete;
      Book& book;
    };
    // The grid held from Hold() until the run ends, unless someone held it before.
    struct HeldGrid {
      explicit HeldGrid(Book& runBook) : book(runBook) {}
      ~HeldGrid() {
        if (held) book.ReleaseGrid();
      }
      HeldGrid(const HeldGrid&) = delete;
      HeldGrid& operator=(const HeldGrid&) = delete;
      void Hold() {
        if (held || book.GridHeld()) return;
        book.HoldGrid();
        held = true;
      }
      Book& book;
      bool held = false;
    };
    Flag flag_;
    ErrorListFileRun file_;
    HeldGrid held_;
  };

  std::string_view UnitName(int unit) const {
    if (unit < 0 || static_cast<std::size_t>(unit) >= unitNames_.size()) throw std::out_of_range("unit");
    return unitNames_[static_cast<std::size_t>(unit)];
  }
  void AppendClosingHint() {
    for (int i = 0; i < 4; ++i) log_.Append(" ");
    log_.SetColour(LineColour::Blue);
    log_.Append(kCheckClosingHint);
  }

  Book& book_;
  ErrorLog& log_;
  CheckHost& host_;
  std::span<const std::string_view> unitNames_;
  CheckOutcome outcome_;
  // During the check over all units: the writer of "Sehvler.txt".
  ErrorListFileWriter* runFile_ = nullptr;
};

}  // namespace wb
