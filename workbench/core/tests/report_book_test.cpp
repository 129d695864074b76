#include "workbench/core/report_book.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/report_image.h"

namespace wb {
namespace {

using testing_fakes::TempFolder;

// Two profiles of the programs' two shapes: doubles whose ordinary save refuses a
// slot and keeps a flag of its own, and whole numbers without refusals.
struct DoubleState : BookState {
  bool Written = false;
  bool Loaded = false;
};

template <typename Cell, typename StateType>
struct TestProfile {
  using Image = ReportImage<Cell, 4, 3, 48>;
  struct Images {
    Image WorkingImage, SourceImage;
  };
  using State = StateType;
  static constexpr int kImageTables = 2;
  static constexpr bool kCellTextReadsBack = !std::is_same_v<Cell, double>;
  Cell ParseCell(std::string_view text) const { return static_cast<Cell>(ParseWholeCell(text)); }
  std::string FormatCell(Cell value) const { return FormatWholeCell(static_cast<std::int32_t>(value)); }
  std::string FileName(int unit, const State&) const { return "unit" + std::to_string(unit) + ".dat"; }
  static bool SaveRefused(int unit) { return std::is_same_v<Cell, double> && unit == 9; }
  using Total = double;
  Total Sum(const Image& image) const { return image.Sum(1, kImageTables); }
  std::int32_t AsInteger(Total total) const { return TruncateToInt32(total); }
  bool IsEmpty(Total total) const { return total == 0; }
  void WorkingTotalTaken(State&, Total) const {}
  void SwitchBegins(State&) const {}
  void Happened(State& state, FiguresEvent event) const {
    if constexpr (requires { state.Written; }) {
      if (event == FiguresEvent::Written) state.Written = true;
      if (event == FiguresEvent::UnitLoaded) state.Loaded = true;
    }
  }
  bool LeavingSaves(const State&) const { return true; }
  void ViewBegins(const ViewLayout&, State&) const {}
  ViewGeometry Geometry(const ViewLayout& layout, const State&) const {
    return {layout.width, layout.height, layout.column0Width};
  }
  std::string ShownText(std::string_view text) const { return std::string(text); }
  std::string_view ConsolidationName(int) const { return "unit"; }
  std::string ConsolidationFileName(int position, const State& state) const { return FileName(position, state); }
};

using DoubleProfile = TestProfile<double, DoubleState>;
using WholeProfile = TestProfile<std::int32_t, BookState>;

// A book on a grid of its own in a folder of its own.
template <typename Profile>
struct Bench {
  TempFolder dir;
  PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook<Profile> book{dir.path(), grid, beeper};
};

constexpr int kShown = 5;
constexpr int kChosen = 7;

struct Case {
  const char* name;
  int loadedUnit;           // the owner of the figures on screen
  const char* typed;        // typed into data cell (1, 1) of table 1
  bool ownerFileBlocked;    // the owner's file cannot be written
  UnitSwitch outcome;
  bool ownerWritten;
};

struct Seen {
  UnitSwitch outcome, shown;
  std::vector<testing_fakes::Beep> beeps;
  int selected, loaded;
  std::vector<int> selectorShown;  // what the selector view was told
  std::string cell;          // data cell (1, 1) on screen after the switch
  bool ownerFile;
};

template <typename Profile>
Seen Switch(const Case& c) {
  TempFolder dir;
  PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook<Profile> book(dir.path(), grid, beeper);
  book.OpenAt(c.loadedUnit, 1, {});
  book.UnitChosenInSelector(kChosen);
  auto chosen = std::make_unique<typename Profile::Image>();
  chosen->at(1, 1, 1) = 8;
  EXPECT_TRUE(chosen->WriteFile(dir / "unit7.dat"));
  if (c.ownerFileBlocked) std::filesystem::create_directories(dir / ("unit" + std::to_string(c.loadedUnit) + ".dat") / "x");
  grid.SetText(1, GridRowOf(1), c.typed);
  UnitSwitch shown{};
  book.SetSwitchView([&](UnitSwitch outcome) { shown = outcome; });
  std::vector<int> selectorShown;
  book.SetSelectorView([&](int unit) { selectorShown.push_back(unit); });

  Seen seen{book.SwitchUnit(), shown, beeper.beeps, book.state().SelectedUnit, book.state().LoadedUnit,
            selectorShown, grid.Text(1, GridRowOf(1)),
            std::filesystem::is_regular_file(dir / ("unit" + std::to_string(c.loadedUnit) + ".dat"))};
  if constexpr (std::is_same_v<Profile, DoubleProfile>) {
    EXPECT_EQ(book.state().Written, c.ownerWritten) << c.name;
    EXPECT_EQ(book.state().Loaded, c.outcome == UnitSwitch::Switched) << c.name;
  }
  return seen;
}

template <typename Profile>
void Expect(const Case& c) {
  const Seen s = Switch<Profile>(c);
  const bool switched = c.outcome == UnitSwitch::Switched;
  EXPECT_EQ(s.outcome, c.outcome) << c.name;
  EXPECT_EQ(s.shown, c.outcome) << c.name;
  const std::vector<testing_fakes::Beep> failedWrite{{300, 300}};
  EXPECT_EQ(s.beeps, switched ? std::vector<testing_fakes::Beep>() : failedWrite) << c.name;
  EXPECT_EQ(s.selected, switched ? kChosen : c.loadedUnit) << c.name;
  EXPECT_EQ(s.loaded, switched ? kChosen : c.loadedUnit) << c.name;
  EXPECT_EQ(s.selectorShown, switched ? std::vector<int>() : std::vector<int>{c.loadedUnit}) << c.name;
  EXPECT_EQ(s.cell, switched ? "8" : c.typed) << c.name;
  EXPECT_EQ(s.ownerFile, c.ownerWritten) << c.name;
}

TEST(ReportBookTest, TheUnitSwitchSavesTheOwnerOrKeepsWhatCouldNotBeWritten) {
  const Case cases[] = {
      {"the owner's figures are saved", kShown, "4", false, UnitSwitch::Switched, true},
      {"no owner: nothing is saved", kCountryLevel, "4", false, UnitSwitch::Switched, false},
      {"an empty report is not saved", kShown, "", true, UnitSwitch::Switched, false},
      {"a failed write keeps the figures", kShown, "4", true, UnitSwitch::KeptUnsaved, false},
      {"a refused slot is still saved on a switch", 9, "4", false, UnitSwitch::Switched, true},
  };
  for (const Case& c : cases) {
    Expect<DoubleProfile>(c);
    Expect<WholeProfile>(c);
  }
}

// Every save that writes the selected unit's file records a failed write with the
// file's name and the reason; the saves and the unit switch show it in words as
// well, but not a save told by its tone alone nor the save before leaving, whose
// question shows it. A write that works clears it.
TEST(ReportBookTest, AFailedWriteIsRecordedWithItsFileAndShownWhereItBeeps) {
  struct WriteCase {
    const char* name;
    std::function<bool(ReportBook<DoubleProfile>&)> save;
    bool shown;
  };
  const WriteCase cases[] = {
      {"the ordinary save", [](auto& b) { return b.SaveUnitReport(); }, true},
      {"the save before replacing", [](auto& b) { return b.SaveUnitReportBeforeReplacing(); }, true},
      {"the unconditional save", [](auto& b) { return b.SaveSelectedUnitUnconditionally(); }, true},
      {"the unit switch", [](auto& b) { return b.SwitchUnit() == UnitSwitch::Switched; }, true},
      {"the switch's save told by its tone",
       [](auto& b) { return b.SavePreviousUnitReport(FailureTold::Beep) != SaveOutcome::Failed; }, false},
      {"the save before leaving", [](auto& b) { return b.SaveUnitReportBeforeLeaving(); }, false},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bench<DoubleProfile> bench;
    auto& [dir, grid, beeper, book] = bench;
    std::vector<WriteFailure> shown;
    book.SetWriteFailureView([&](const WriteFailure& failure) { shown.push_back(failure); });
    book.OpenAt(kShown, 1, {});
    std::filesystem::create_directories(dir / "unit5.dat" / "x");
    grid.SetText(1, GridRowOf(1), "4");

    EXPECT_FALSE(c.save(book));
    const WriteFailure expected{"unit5.dat", EISDIR};
    ASSERT_NE(book.LastWriteFailure(), nullptr);
    EXPECT_EQ(*book.LastWriteFailure(), expected);
    EXPECT_EQ(shown, c.shown ? std::vector<WriteFailure>{expected} : std::vector<WriteFailure>{});
    EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));

    // Once the folder takes the file, the same save writes it and the record goes.
    std::filesystem::remove_all(dir / "unit5.dat");
    book.SelectUnit(kShown);
    EXPECT_TRUE(c.save(book));
    EXPECT_EQ(book.LastWriteFailure(), nullptr);
    EXPECT_EQ(shown.size(), c.shown ? 1u : 0u);
  }
}

// What a run of book steps leaves: the grid's data texts, the working image, the files.
struct Left {
  std::vector<std::string> texts;
  std::vector<std::byte> image;
  std::vector<std::string> files;
  bool operator==(const Left&) const = default;
};

// Steps: "save" (the unconditional save), "clear", "load N" (unit N selected and
// loaded; unit 8 has no file), "table T" (table T shown), "touch" (a figure changed
// in the image only).
template <typename Profile>
Left RunSteps(const std::vector<std::string>& steps, bool held) {
  TempFolder dir;
  PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook<Profile> book(dir.path(), grid, beeper);
  book.OpenAt(kShown, 1, {});
  book.DisownWorkingImage();
  auto unit = std::make_unique<typename Profile::Image>();
  unit->at(1, 1, 1) = static_cast<typename Profile::Image::CellType>(2.5);
  unit->at(1, 2, 3) = -4;
  unit->at(2, 4, 1) = 9;
  EXPECT_TRUE(unit->WriteFile(dir / "unit7.dat"));
  grid.SetText(1, GridRowOf(1), "6");
  if (held) book.HoldGrid();
  for (const std::string& step : steps) {
    std::istringstream in(step);
    std::string verb;
    int n = 0;
    in >> verb >> n;
    if (verb == "save") book.SaveSelectedUnitUnconditionally();
    if (verb == "clear") book.ClearReport();
    if (verb == "load") {
      book.SelectUnit(n);
      book.LoadUnitReport();
    }
    if (verb == "table") {
      book.ChooseTable(n);
      book.BlockToGrid();
    }
    if (verb == "touch") book.images().WorkingImage.at(1, 1, 2) = 3;
  }
  if (held) book.ReleaseGrid();
  Left left;
  for (int c = 1; c <= Profile::Image::kColumns; ++c)
    for (int r = 1; r <= Profile::Image::kRows; ++r) left.texts.push_back(grid.Text(c, GridRowOf(r)));
  const auto bytes = book.images().WorkingImage.Bytes();
  left.image.assign(bytes.begin(), bytes.end());
  for (const int u : {kShown, 7, 8}) left.files.push_back(TempFolder::ReadAll(dir / ("unit" + std::to_string(u) + ".dat")));
  return left;
}

// A held grid is filled once, at the end: the texts, the figures and the files are
// what the same steps leave on a grid that is not held.
TEST(ReportBookTest, AHeldGridEndsAsTheSameStepsLeaveIt) {
  const std::vector<std::string> cases[] = {
      {"save", "clear", "load 7", "save", "clear", "load 7"},
      {"clear", "save"},
      {"load 7", "table 2", "save", "load 8", "save"},
      {"load 7", "touch", "save", "table 1"},
      {"load 7", "table 3", "save", "table 1"},
  };
  for (const auto& steps : cases) {
    EXPECT_EQ(RunSteps<DoubleProfile>(steps, true), RunSteps<DoubleProfile>(steps, false)) << steps.size();
    EXPECT_EQ(RunSteps<WholeProfile>(steps, true), RunSteps<WholeProfile>(steps, false)) << steps.size();
  }
}

// At start-up the last probed unit whose file opens is selected and owns its report;
// with none, the country level is, with the grid off. The first view comes before
// the load, which shows the table it chose.
TEST(ReportBookTest, StartUpOpensTheLastProbedUnitWhoseFileOpens) {
  struct StartCase {
    std::vector<int> files;
    int lastProbed;
    int opened;
  };
  const StartCase cases[] = {
      {{3, 7}, 6, 3},
      {{3, 7}, 7, 7},
      {{}, 7, kCountryLevel},
      {{8}, 7, kCountryLevel},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.opened);
    Bench<WholeProfile> bench;
    auto& [dir, grid, beeper, book] = bench;
    for (const int unit : c.files) {
      auto image = std::make_unique<WholeProfile::Image>();
      image->at(1, 1, 1) = unit;
      ASSERT_TRUE(image->WriteFile(dir / ("unit" + std::to_string(unit) + ".dat")));
    }
    std::vector<int> selectorShown;
    book.SetSelectorView([&](int unit) { selectorShown.push_back(unit); });
    std::string cellAtView = "-";
    book.OpenAtStartUp(c.lastProbed, [&] {
      cellAtView = grid.Text(1, GridRowOf(1));
      book.ChooseTable(1);
    });

    EXPECT_EQ(selectorShown, std::vector<int>{c.opened});
    EXPECT_EQ(book.state().SelectedUnit, c.opened);
    EXPECT_EQ(book.state().LoadedUnit, c.opened);
    EXPECT_EQ(book.state().ShownTable, 1);
    EXPECT_EQ(grid.enabled, c.opened != kCountryLevel);
    EXPECT_EQ(cellAtView, "");
    EXPECT_EQ(grid.Text(1, GridRowOf(1)), c.opened == kCountryLevel ? "" : std::to_string(c.opened));
  }
}

}  // namespace
}  // namespace wb
