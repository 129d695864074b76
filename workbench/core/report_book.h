#pragma once
// The report book: the report images of one program, the moves of figures between
// the working image, the grid and the unit data files, the saves with their refusals
// and the unit switch. It owns the state of the report on screen: everybody reads it,
// and it changes only through the book's operations. A program gives it its profile
// (BookProfile below).
#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/system/file_io.h"
#include "workbench/core/grid_transfer.h"
#include "workbench/core/platform.h"
#include "workbench/system/read_ahead.h"
#include "workbench/core/report_grid.h"
#include "workbench/core/view_layout.h"
#include "workbench/core/write_failure.h"

namespace wb {

// Entry 0 of both unit lists: the country level, which is also "no owner".
inline constexpr int kCountryLevel = 0;

// What both programs keep of the report on screen.
struct BookState {
  int CurrentTable = 0;          // the table (form) chosen last
  int ShownTable = 0;            // the table (block) whose cells the grid holds; 0 = none yet
  int SelectedUnit = 0;          // the selector's item: the unit whose files the saves and loads name
  int LoadedUnit = 0;            // the unit whose report the working image holds; 0 = none
  bool RestrictedMode = true;
  bool AllUnitsCheck = false;    // on while the check runs over all units
  Date Today{};
  int ShownColumnCount = 0;
  int ShownRowCount = 0;
};

// What happened to the figures on screen. A program that saves on leaving only after
// some of these keeps its exit-save flag by them (its profile's Happened).
enum class FiguresEvent {
  Written,                // the working image reached a unit's data file
  UnitLoaded,             // a unit switch loaded the chosen unit, which owns the image now
  Typed,                  // a figure was typed into the grid
  OtherPeriodRead,        // another period's report of the selected unit replaced the image
  ConsolidationFinished,  // a consolidation has run over the working image
  CheckedAsSaved,         // the check read the unit's report back from its file, not empty
};

// What a program gives the report book, the view procedure (report_view.h) and the
// consolidation run (book_consolidation.h).
template <typename P>
concept BookProfile =
    // The state: the shared fields and the program's own (a program that changes
    // fields of its own names them OwnFields, a base of State: see programFields()).
    std::derived_from<typename P::State, BookState> &&
    // The images it keeps, WorkingImage and SourceImage among them, both of type
    // Image (a wb::ReportImage).
    std::same_as<decltype(P::Images::WorkingImage), typename P::Image> &&
    std::same_as<decltype(P::Images::SourceImage), typename P::Image> &&
    std::default_initializable<typename P::Images> &&
    requires(const P profile, typename P::State& state, const typename P::State& shown,
             const typename P::Image& image, typename P::Total total, typename P::Image::CellType cell,
             std::string_view text, const ViewLayout& layout, FiguresEvent event, int unit) {
      // The tables (blocks) every total and clearing takes.
      { P::kImageTables } -> std::convertible_to<int>;
      // Whether ParseCell(FormatCell(v)) == v for every cell v.
      { P::kCellTextReadsBack } -> std::convertible_to<bool>;
      // Grid text -> cell, and cell -> grid text ("" for 0).
      { profile.ParseCell(text) } -> std::same_as<typename P::Image::CellType>;
      { profile.FormatCell(cell) } -> std::same_as<std::string>;
      // A unit's data file name.
      { profile.FileName(unit, shown) } -> std::same_as<std::string>;
      // The units the ordinary save never writes.
      { P::SaveRefused(unit) } -> std::same_as<bool>;
      // A report total as the program adds it (tables 1..kImageTables), the total as
      // the commands use it, and whether a report of that total is empty.
      { profile.Sum(image) } -> std::same_as<typename P::Total>;
      { profile.AsInteger(total) } -> std::same_as<std::int32_t>;
      { profile.IsEmpty(total) } -> std::same_as<bool>;
      // After every total of the working image.
      profile.WorkingTotalTaken(state, total);
      // Before a unit switch saves.
      profile.SwitchBegins(state);
      // After each of the FiguresEvent.
      profile.Happened(state, event);
      // Whether leaving saves the selected unit's report (the save before leaving).
      { profile.LeavingSaves(shown) } -> std::same_as<bool>;
      // The view: before anything else, its geometry, and a layout text as shown.
      profile.ViewBegins(layout, state);
      { profile.Geometry(layout, shown) } -> std::same_as<ViewGeometry>;
      { profile.ShownText(text) } -> std::same_as<std::string>;
      // The consolidation list: a source's display name and its data file.
      { profile.ConsolidationName(unit) } -> std::same_as<std::string_view>;
      { profile.ConsolidationFileName(unit, shown) } -> std::same_as<std::string>;
    };

// How a unit switch ended.
enum class UnitSwitch {
  Switched,     // the chosen unit's report is loaded and owns the image
  KeptUnsaved,  // the figures shown could not be written: they and their unit stay
};

inline constexpr int kFailedWriteBeepHz = 300;
inline constexpr int kFailedWriteBeepMs = 300;

// How a save tells that a unit's data file could not be written. Every failure is
// recorded (LastWriteFailure) whichever way it is told.
enum class FailureTold {
  Silent,  // not at all
  Beep,    // by the tone (300 Hz, 300 ms)
  Tell,    // by the tone and in words (the write-failure view)
};

// How a save ended.
enum class SaveOutcome {
  Written,  // the figures reached the unit's file
  Refused,  // the save writes no file for these figures (no owner, an empty report, ...)
  Failed,   // they should have reached it and the write failed
};

template <BookProfile Profile>
class ReportBook {
 public:
  using Image = typename Profile::Image;
  using Images = typename Profile::Images;
  using State = typename Profile::State;

  ReportBook(std::filesystem::path workFolder, ReportGrid& grid, Beeper& beeper, Profile profile = {})
      : profile_(std::move(profile)),
        workFolder_(std::move(workFolder)),
        grid_(grid),
        beeper_(beeper),
        images_(std::make_unique<Images>()) {}

  // The state of the report on screen, for reading.
  const State& state() const { return state_; }
  // The program's own fields of the state, which it changes itself.
  auto& programFields()
    requires std::derived_from<State, typename Profile::OwnFields>
  {
    return static_cast<typename Profile::OwnFields&>(state_);
  }
  Images& images() { return *images_; }
  const std::filesystem::path& workFolder() const { return workFolder_; }
  ReportGrid& grid() { return grid_; }
  const Profile& profile() const { return profile_; }
  // A data file a command has just written: loads take it from memory and a save of
  // the same figures into it writes nothing, until the command forgets it.
  KeptFile& keptFile() { return keptFile_; }
  // Reads the sources of a consolidation ahead; made on first use and kept.
  ReadAhead& readAhead() {
    if (!readAhead_) readAhead_ = std::make_unique<ReadAhead>(Image::kBytes);
    return *readAhead_;
  }

  // The data file of a unit.
  std::filesystem::path UnitFile(int unit) const { return workFolder_ / profile_.FileName(unit, state_); }

  // The total of the working (source) image as the program reckons it.
  std::int32_t SumCurrentReport() { return profile_.AsInteger(WorkingTotal()); }
  // The same total as the program adds it, before the reduction to an integer.
  typename Profile::Total CurrentReportTotal() { return WorkingTotal(); }
  // Whether the working image is an empty report. Every decision on an empty
  // report asks this.
  bool CurrentReportEmpty() { return profile_.IsEmpty(WorkingTotal()); }

  // Commits the grid into table ShownTable; nothing before the first view.
  void GridToBlock() {
    if (state_.ShownTable == 0) return;
    CommitGrid(state_.ShownTable);
  }
  // Shows table CurrentTable in the grid and makes the first data cell current.
  void BlockToGrid() {
    ShowTable(state_.CurrentTable);
    grid_.SetCurrentCell(1, kGridHeaderRows);
  }
  // Empties the grid's data cells and zeroes the image's tables.
  void ClearReport() {
    ClearData();
    images_->WorkingImage.ZeroTables(1, Profile::kImageTables);
  }
  // Loads the selected unit's file into the working image and shows table
  // CurrentTable; a file that does not open is an empty report. It clears the report
  // itself: no ClearReport is needed before it.
  void LoadUnitReport() {
    // The read below fills the whole image, zeroes included, and a file that does not
    // open leaves it all zero: nothing of the unit shown before can travel into this
    // unit's file. The grid is emptied as a cleared report empties it.
    ClearData();
    const std::filesystem::path file = UnitFile(state_.SelectedUnit);
    Image& image = images_->WorkingImage;
    if (keptFile_.ReadInto(file, image.Bytes()) || image.ReadFile(file)) ShowTable(state_.CurrentTable);
  }

  // The saves. Each first commits the grid into CurrentTable.
  // The save on a unit switch: unit LoadedUnit, not the country level (no owner), not
  // empty; a failed write is told as told says.
  SaveOutcome SavePreviousUnitReport(FailureTold told) {
    CommitGrid(state_.CurrentTable);
    if (state_.LoadedUnit == kCountryLevel || CurrentReportEmpty()) return SaveOutcome::Refused;
    return WriteWorkingImage(state_.LoadedUnit, told);
  }
  // The ordinary save: the selected unit unless the profile refuses it, not empty;
  // a failed write beeps (300 Hz, 300 ms) and is shown. Whether it wrote the file.
  bool SaveUnitReport() { return SaveSelectedUnit(FailureTold::Tell) == SaveOutcome::Written; }
  // The ordinary save before a command replaces the working image or ends the
  // program: false only when the figures shown should have reached the selected
  // unit's file and the write failed (the beep has sounded); the command must then
  // leave them where they are.
  bool SaveUnitReportBeforeReplacing() { return SaveSelectedUnit(FailureTold::Tell) != SaveOutcome::Failed; }
  // The same before the program ends: the failure beeps and is recorded
  // (LastWriteFailure) but not shown, for the question whether to leave without
  // saving names it. A program whose profile says leaving does not save writes
  // nothing then.
  bool SaveUnitReportBeforeLeaving() {
    if (!profile_.LeavingSaves(state_)) return true;
    return SaveSelectedUnit(FailureTold::Beep) != SaveOutcome::Failed;
  }
  // The unconditional save of the selected unit, empty reports included; a failed
  // write beeps (300 Hz, 300 ms) and is shown. Whether it wrote the file.
  bool SaveSelectedUnitUnconditionally() {
    CommitGrid(state_.CurrentTable);
    return WriteWorkingImage(state_.SelectedUnit, FailureTold::Tell) == SaveOutcome::Written;
  }

  // The last write of a unit's data file that failed, until a save writes one; null
  // when there is none.
  const WriteFailure* LastWriteFailure() const { return lastWriteFailure_ ? &*lastWriteFailure_ : nullptr; }
  // A unit's data file a command wrote itself (a consolidation's result) could not be
  // written: recorded and shown as a failed save is; the command gives its own tone.
  void WriteFailed(const std::filesystem::path& file, int error) {
    RecordWriteFailure(file, error);
    ShowWriteFailure();
  }
  // What shows a failed write in words (the window's message), whichever command
  // wrote.
  void SetWriteFailureView(std::function<void(const WriteFailure&)> view) { writeFailureView_ = std::move(view); }

  // Switches the working image to unit SelectedUnit: saves the unit shown before
  // (when it owns the image) and loads the chosen one. When the figures shown could
  // not reach their unit's file, it beeps (300 Hz, 300 ms) and keeps them and their
  // unit: the selection goes back to LoadedUnit, and the failure is shown. The view
  // set below is told the outcome.
  UnitSwitch SwitchUnit() {
    grid_.SetCurrentCell(1, kGridHeaderRows);
    profile_.SwitchBegins(state_);
    UnitSwitch outcome = UnitSwitch::Switched;
    if (SavePreviousUnitReport(FailureTold::Tell) == SaveOutcome::Failed) {
      SelectUnit(state_.LoadedUnit);
      outcome = UnitSwitch::KeptUnsaved;
    } else {
      LoadUnitReport();
      state_.LoadedUnit = state_.SelectedUnit;
      profile_.Happened(state_, FiguresEvent::UnitLoaded);
    }
    if (switchView_) switchView_(outcome);
    return outcome;
  }
  // What shows a unit switch's outcome (the window's selector, menus and labels),
  // whoever asked for the switch.
  void SetSwitchView(std::function<void(UnitSwitch)> view) { switchView_ = std::move(view); }

  // Makes unit the selected one without switching to it: the saves and loads name its
  // files from now on. The selector view set below shows it.
  void SelectUnit(int unit) {
    state_.SelectedUnit = unit;
    if (selectorView_) selectorView_(unit);
  }
  // What shows the selected unit (the window's unit selector, without its change event).
  void SetSelectorView(std::function<void(int)> view) { selectorView_ = std::move(view); }
  // The user chose unit in the selector, which shows it already: it becomes the
  // selected one (the switch to it is the caller's).
  void UnitChosenInSelector(int unit) { state_.SelectedUnit = unit; }

  // Opens the book at start-up: selects the last of units 0..lastProbedUnit whose data
  // file opens, or else the country level with the grid off, shows the first view, and
  // loads the selected unit's report, which that unit owns from then on.
  void OpenAtStartUp(int lastProbedUnit, const std::function<void()>& showFirstView) {
    int selected = -1;
    for (int unit = 0; unit <= lastProbedUnit; ++unit)
      if (FileOpensForReading(UnitFile(unit))) selected = unit;
    if (selected < 0) {
      grid_.SetEnabled(false);
      selected = kCountryLevel;
    }
    SelectUnit(selected);
    state_.LoadedUnit = selected;
    showFirstView();
    // The load writes the working image whole, the first time: its memory comes in one
    // step.
    images_->WorkingImage.MakePresent();
    LoadUnitReport();
    GridHoldsChosenTable();
  }
  // Opens the book on unit's report with table shown in the grid, as of today, reading
  // no file: the unit owns whatever the working image holds. For a caller that lays
  // out the images and the grid itself.
  void OpenAt(int unit, int table, Date today) {
    state_.Today = today;
    state_.CurrentTable = state_.ShownTable = table;
    state_.SelectedUnit = state_.LoadedUnit = unit;
  }
  // The report period follows the clock's date from now on.
  void TakeTodayFrom(const Clock& clock) { state_.Today = clock.Today(); }
  // For the rest of the process: nothing restricts the commands again.
  void LeaveRestrictedMode() { state_.RestrictedMode = false; }

  // The working image holds figures of no unit's report: a unit switch writes it
  // nowhere.
  void DisownWorkingImage() { state_.LoadedUnit = kCountryLevel; }
  // Another period's report of the selected unit has replaced the working image: no
  // unit owns it.
  void OtherPeriodRead() {
    DisownWorkingImage();
    profile_.Happened(state_, FiguresEvent::OtherPeriodRead);
  }
  // A figure was typed into the grid.
  void FigureTyped() { profile_.Happened(state_, FiguresEvent::Typed); }
  // A consolidation has run over the working image.
  void ConsolidationFinished() { profile_.Happened(state_, FiguresEvent::ConsolidationFinished); }
  // The check has read the selected unit's report back from its file, and it is not
  // empty.
  void CheckedAsSaved() { profile_.Happened(state_, FiguresEvent::CheckedAsSaved); }

  // The view of layout begins: the profile goes first.
  void BeginView(const ViewLayout& layout) { profile_.ViewBegins(layout, state_); }
  // The table the saves commit the grid into from now on.
  void ChooseTable(int table) { state_.CurrentTable = table; }
  // The grid holds the chosen table now: the next view commits the grid into it.
  void GridHoldsChosenTable() { state_.ShownTable = state_.CurrentTable; }

  // While the grid is held, what the book would write into its data cells is kept
  // aside and only the last of it reaches the grid, when the hold ends; a commit
  // meanwhile reads the texts the grid would hold. For a command that empties and
  // fills the grid again at each of its steps: the grid is filled once, with what its
  // last step shows. Nothing else may read or write the data cells while it is held.
  void HoldGrid() { held_ = true; }
  bool GridHeld() const { return held_; }
  void ReleaseGrid() {
    held_ = false;
    if (pending_ == Pending::Cleared) ClearGridData(grid_, Image::kColumns, Image::kRows);
    if (pending_ == Pending::Shown)
      for (int c = 1; c <= Image::kColumns; ++c)
        for (int r = 1; r <= Image::kRows; ++r) grid_.SetText(c, GridRowOf(r), profile_.FormatCell(HeldCell(c, r)));
    pending_ = Pending::None;
  }

  // ---- the check over all units ----
  // AllUnitsCheck is on from the first to the second; nothing else sets it.
  void BeginCheckOfAllUnits() { state_.AllUnitsCheck = true; }
  // However the run ends: the flag goes off, and the working image, which holds the
  // report of whichever unit the run loaded last, has no owner a unit switch could
  // write it into.
  void EndCheckOfAllUnits() {
    state_.AllUnitsCheck = false;
    DisownWorkingImage();
  }
  // ---- end check over all units ----

  // Gives the grid the shape of one view (counts include the fixed rows and column
  // 0), numbers grid row 2 and makes the first data cell current.
  void SetGridShape(int columnCount, int rowCount, int width, int height, int defaultColumnWidth) {
    ShapeGrid(grid_, columnCount, rowCount, width, height, defaultColumnWidth);
    state_.ShownColumnCount = columnCount;
    state_.ShownRowCount = rowCount;
  }

 private:
  typename Profile::Total WorkingTotal() {
    const auto total = profile_.Sum(images_->WorkingImage);
    profile_.WorkingTotalTaken(state_, total);
    return total;
  }

  static bool IsImageTable(int table) { return table >= 1 && table <= Profile::kImageTables; }

  void CommitGrid(int table) {
    if (!IsImageTable(table)) return;
    if (pending_ == Pending::None) {
      CommitGridToTable(grid_, images_->WorkingImage, table,
                        [this](std::string_view text) { return profile_.ParseCell(text); });
      return;
    }
    // The texts the held grid would give, read back; where a cell's text reads back as
    // the cell itself, the cells as they are.
    const auto emptyCell = profile_.ParseCell("");
    for (int c = 1; c <= Image::kColumns; ++c)
      for (int r = 1; r <= Image::kRows; ++r) {
        auto& cell = images_->WorkingImage.at(table, c, r);
        if (pending_ == Pending::Cleared)
          cell = emptyCell;
        else if constexpr (Profile::kCellTextReadsBack)
          cell = HeldCell(c, r);
        else
          cell = profile_.ParseCell(profile_.FormatCell(HeldCell(c, r)));
      }
  }
  void ShowTable(int table) {
    if (!IsImageTable(table)) {
      ClearData();
      return;
    }
    if (held_) {
      // What the grid would show, as it is now.
      for (int c = 1; c <= Image::kColumns; ++c)
        for (int r = 1; r <= Image::kRows; ++r) HeldCell(c, r) = images_->WorkingImage.at(table, c, r);
      pending_ = Pending::Shown;
      return;
    }
    ShowTableInGrid(grid_, images_->WorkingImage, table,
                    [this](typename Image::CellType value) { return profile_.FormatCell(value); });
  }
  void ClearData() {
    if (held_)
      pending_ = Pending::Cleared;
    else
      ClearGridData(grid_, Image::kColumns, Image::kRows);
  }
  typename Image::CellType& HeldCell(int column, int row) {
    return heldCells_[static_cast<std::size_t>((column - 1) * Image::kRows + (row - 1))];
  }
  // The ordinary save: the profile's units and an empty report are refused.
  SaveOutcome SaveSelectedUnit(FailureTold told) {
    CommitGrid(state_.CurrentTable);
    if (Profile::SaveRefused(state_.SelectedUnit) || CurrentReportEmpty()) return SaveOutcome::Refused;
    return WriteWorkingImage(state_.SelectedUnit, told);
  }
  SaveOutcome WriteWorkingImage(int unit, FailureTold told) {
    const std::filesystem::path file = UnitFile(unit);
    // A file the running command has just written with these very figures stays.
    if (!keptFile_.HoldsSame(file, images_->WorkingImage.Bytes())) {
      if (keptFile_.Holds(file)) keptFile_.Forget();
      int error = 0;
      if (!images_->WorkingImage.WriteFile(file, &error)) {
        RecordWriteFailure(file, error);
        if (told != FailureTold::Silent) beeper_.Beep(kFailedWriteBeepHz, kFailedWriteBeepMs);
        if (told == FailureTold::Tell) ShowWriteFailure();
        return SaveOutcome::Failed;
      }
    }
    lastWriteFailure_.reset();
    profile_.Happened(state_, FiguresEvent::Written);
    return SaveOutcome::Written;
  }
  void RecordWriteFailure(const std::filesystem::path& file, int error) {
    lastWriteFailure_ = WriteFailure{file.filename().string(), error};
  }
  void ShowWriteFailure() {
    if (!writeFailureView_ || !lastWriteFailure_) return;
    const WriteFailure failure = *lastWriteFailure_;  // the view may save again
    writeFailureView_(failure);
  }

  Profile profile_;
  State state_;
  std::filesystem::path workFolder_;
  ReportGrid& grid_;
  Beeper& beeper_;
  std::unique_ptr<Images> images_;
  KeptFile keptFile_;
  std::unique_ptr<ReadAhead> readAhead_;
  std::function<void(UnitSwitch)> switchView_;
  std::function<void(int)> selectorView_;
  std::function<void(const WriteFailure&)> writeFailureView_;
  std::optional<WriteFailure> lastWriteFailure_;
  // The held grid: what its data cells would hold, and whether it would be emptied or
  // show heldCells_ (columns outermost).
  enum class Pending { None, Cleared, Shown };
  bool held_ = false;
  Pending pending_ = Pending::None;
  std::array<typename Image::CellType, static_cast<std::size_t>(Image::kColumns* Image::kRows)> heldCells_{};
};

}  // namespace wb
