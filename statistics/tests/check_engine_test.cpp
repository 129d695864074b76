// The frame of the check: prologue, month dispatch, closing lines, "Sehvler.txt" and
// the check over all units, with the rule blocks replaced by recorders.
#include "statistics/check/check_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "statistics/check/check_texts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/report_check.h"

namespace tervalo::check {
namespace {

using testing_fakes::TempFolder;

// Two units with different indexes, so a test can load one and select the other or write files for
// both.
constexpr int kUnit = 5;
constexpr int kOtherUnit = 70;
// Written into the marker cell of every current-period file these tests create, so a comparison
// image that read the current file shows 1 in the trace.
constexpr int kCurrentMarker = 1;
// The marker cell tells which file an image holds: 1 the current file, 100 + p the
// file of month p, 999 the file named by January's previous-period lookup.
constexpr int kMarkerTable = 1, kMarkerColumn = 1, kMarkerRow = 1;

// Blocks that append to trace their name and the markers of C1, C2 and C3 when they
// run; report, when given, stands for the report rules.
RuleBlockSet RecordingBlocks(std::string& trace, RuleBlockSet::Block report = nullptr) {
  // The marker is cast to int, so an image never filled by a read shows 0 in the trace and a NaN
  // marker would not print as text.
  const auto recorder = [&trace](std::string name) {
    return [&trace, name](RuleContext& k) {
      const auto marker = [](const TervaloImage& image) {
        return std::to_string(static_cast<int>(image.at(kMarkerTable, kMarkerColumn, kMarkerRow)));
      };
      // A space goes only between entries, so a run reads for example "augustCross(1,0,107)
      // report(1,0,107)" with no leading space.
      trace += (trace.empty() ? "" : " ") + name + "(" + marker(k.Images().ComparisonImage1) + "," +
               marker(k.Images().ComparisonImage2) + "," + marker(k.Images().ComparisonImage3) + ")";
    };
  };
  RuleBlockSet blocks;
  blocks.augustCrossForm = recorder("augustCross");
  blocks.januaryCrossForm = recorder("januaryCross");
  blocks.julyCrossForm = recorder("julyCross");
  blocks.augustProgression = recorder("augustProgression");
  blocks.monthlyProgression = recorder("monthlyProgression");
  blocks.februaryOpeningBalance = recorder("februaryOpening");
  // A given report block takes the place of the recorder, so a test that supplies one sees only
  // the other blocks in the trace.
  blocks.report = report ? std::move(report) : recorder("report");
  return blocks;
}

// Keeps, in call order, what the engine asks of its host, and keeps in selected the units the
// book's selector view is told about.
struct FakeHost : wb::CheckHost {
  // Shows a unit switch of the book: the check's return to the current period.
  void ShowUnitSwitch(wb::UnitSwitch) {
    events.push_back("reload");
  }
  void LockWindow() override { events.push_back("disable"); }
  void ShowErrorWindow() override { events.push_back("show"); }
  std::vector<std::string> events;
  std::vector<int> selected;
};

class CheckEngineTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so dir, grid, beeper, log and host exist before
  // book and engine take references to them, and trace exists before the constructor body installs
  // the recorders that capture it.
  CheckEngineTest() : book(dir.path(), grid, beeper, wb::NumberFormat{'.'}), engine(book, log, beeper, host) {
    book.SetSwitchView([this](wb::UnitSwitch outcome) { host.ShowUnitSwitch(outcome); });
    book.SetSelectorView([this](int unit) { host.selected.push_back(unit); });
    // Opens unit 5 on 13 October 2026, so by default the current month is 10 and the previous
    // period's file is the one for month 9.
    book.OpenAt(kUnit, 1, {2026, 10, 13});
    // Every test starts with recording blocks. A test that needs its own report rules installs a
    // new set over them.
    RecordBlocks();
  }

  // Only today's month changes. FileOf and the Write helpers follow it through Month().
  void SetMonth(int m) { book.TakeTodayFrom(testing_fakes::FakeClock({2026, m, 13})); }
  int Month() const { return book.state().Today.month; }
  std::filesystem::path FileOf(int unit, std::string_view suffix) const {
    return dir / DataFileName(UnitList[static_cast<std::size_t>(unit)].key, suffix);
  }
  void WriteFile(int unit, std::string_view suffix, double marker) const {
    auto image = std::make_unique<TervaloImage>();
    image->at(kMarkerTable, kMarkerColumn, kMarkerRow) = marker;
    ASSERT_TRUE(image->WriteFile(FileOf(unit, suffix)));
  }
  void WriteCurrent(int unit = kUnit) const { WriteFile(unit, CurrentPeriodSuffix(Month()), kCurrentMarker); }
  void WriteMonth(int p) const { WriteFile(kUnit, CurrentPeriodSuffix(p), 100 + p); }

  // Replaces the whole block set, keeping the recorders for every block but the report.
  void RecordBlocks(RuleBlockSet::Block report = nullptr) { engine.SetRuleBlocks(RecordingBlocks(trace, report)); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const wb::ErrorLine& line : log.Lines()) texts.push_back(line.text);
    return texts;
  }
  std::string Unit(int unit) const { return std::string(SelectorItemTexts[static_cast<std::size_t>(unit)]); }
  // The expected bytes of "Sehvler.txt": each line is encoded in cp1251 and ends in CR LF, the
  // last line included.
  static std::string FileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += wb::cp1251::Encode(line) + "\r\n";
    return bytes;
  }
  std::string ErrorListFile() const { return TempFolder::ReadAll(dir / "Sehvler.txt"); }
  // The eight lines an October check leaves when no rule reports anything: the unit, the header,
  // four blanks, the closing hint and one blank.
  std::vector<std::string> ClosedLines(int unit) const {
    return {Unit(unit), std::string(kCheckHeader), " ", " ", " ", " ", std::string(wb::kCheckClosingHint), " "};
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
  wb::ErrorLog log;
  FakeHost host;
  CheckEngine engine;
  std::string trace;
};

// The month x files-present table of the dispatch: which blocks run, on which images.
TEST_F(CheckEngineTest, TheMonthDispatchReadsTheFilesOfItsTableAndRunsTheBlocksTheyAllow) {
  // One row of the dispatch table: today's month, the extra month files present, whether the
  // January lookup file exists, and the trace the blocks must leave.
  struct Case {
    int month;
    std::set<int> files;  // months p whose file of the unit exists besides the current one
    bool januaryLookupFile;
    const char* trace;
  };
  // Reading the rows: in August with only July's file, C1 holds the current file and C3 holds 107.
  // With June's file as well, C2 holds 106 and augustProgression runs. In January the current file
  // goes to C3, and C1 is read again for the report after januaryCross has seen December's 112.
  // The lookup file (999) reaches C2 only when December's file exists. In December only month 11
  // counts, so October's file alone runs nothing.
  const Case cases[] = {
      {8, {}, false, "report(1,0,0)"},
      {8, {6}, false, "report(1,0,0)"},
      {8, {7}, false, "augustCross(1,0,107) report(1,0,107)"},
      {8, {6, 7}, false, "augustCross(1,0,107) augustProgression(1,106,107) report(1,106,107)"},
      {1, {}, false, "report(0,0,1)"},
      {1, {12}, false, "januaryCross(112,0,1) report(1,0,1)"},
      {1, {12}, true, "januaryCross(112,0,1) monthlyProgression(1,999,1) report(1,999,1)"},
      {1, {}, true, "report(0,0,1)"},
      {7, {}, false, "report(0,0,1)"},
      {7, {6}, false, "julyCross(106,0,1) report(106,0,1)"},
      {2, {}, false, "report(1,0,0)"},
      {2, {1}, false, "monthlyProgression(1,101,0) februaryOpening(1,101,101) report(1,101,101)"},
      {3, {}, false, "report(1,0,0)"},
      {3, {2}, false, "monthlyProgression(1,102,0) report(1,102,0)"},
      {6, {5}, false, "monthlyProgression(1,105,0) report(1,105,0)"},
      {9, {8}, false, "monthlyProgression(1,108,0) report(1,108,0)"},
      {12, {11}, false, "monthlyProgression(1,111,0) report(1,111,0)"},
      {12, {10}, false, "report(1,0,0)"},
  };
  // Each case gets its own folder, grid, book, log, host and engine, so files and lines from one
  // case cannot reach the next. Only the beeper and trace are shared, and trace is cleared.
  for (const Case& c : cases) {
    TempFolder folder;
    wb::PlainGrid caseGrid;
    ReportBook caseBook(folder.path(), caseGrid, beeper, wb::NumberFormat{'.'});
    wb::ErrorLog caseLog;
    FakeHost caseHost;
    CheckEngine caseEngine(caseBook, caseLog, beeper, caseHost);
    caseBook.OpenAt(kUnit, 1, {2026, c.month, 13});
    // Opening sets SaveOnExit to 1. The check's successful save must clear it, as asserted below.
    ASSERT_EQ(caseBook.state().SaveOnExit, 1);
    trace.clear();
    caseEngine.SetRuleBlocks(RecordingBlocks(trace));
    const auto write = [&](std::string_view suffix, double marker) {
      auto image = std::make_unique<TervaloImage>();
      image->at(kMarkerTable, kMarkerColumn, kMarkerRow) = marker;
      ASSERT_TRUE(image->WriteFile(folder / DataFileName(UnitList[kUnit].key, suffix)));
    };
    write(CurrentPeriodSuffix(c.month), kCurrentMarker);
    for (const int p : c.files) write(CurrentPeriodSuffix(p), 100 + p);
    // January's previous-period lookup has its own suffix, marked 999 so the trace can tell it
    // from the month files.
    if (c.januaryLookupFile) write(PreviousPeriodSuffix(1), 999);

    // The scoped trace that follows labels every failure below with the case's month.
    const wb::CheckOutcome outcome = caseEngine.Check();
    SCOPED_TRACE("month " + std::to_string(c.month));
    EXPECT_EQ(trace, c.trace);
    EXPECT_TRUE(outcome.fileWritten);
    EXPECT_FALSE(outcome.emptyReport);
    // No block takes the image from its owner.
    EXPECT_EQ(caseBook.state().LoadedUnit, kUnit);
    // A successful save leaves nothing for exit to write.
    EXPECT_EQ(caseBook.state().SaveOnExit, 0);
    // Only July's missing May file is reported, by an uncounted line and a blank one.
    std::vector<std::string> expected = {std::string(SelectorItemTexts[kUnit]), std::string(kCheckHeader)};
    if (c.month == 7 && !c.files.contains(6)) {
      expected.push_back(std::string(kMayFileNotFound));
      expected.push_back(" ");
    }
    // Every check closes with four blank lines, the closing hint and one blank.
    for (const char* tail : {" ", " ", " ", " "}) expected.push_back(tail);
    expected.push_back(std::string(wb::kCheckClosingHint));
    expected.push_back(" ");
    std::vector<std::string> texts;
    for (const wb::ErrorLine& line : caseLog.Lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, expected);
    // The error-list file holds exactly the lines the log shows, in the same order.
    EXPECT_EQ(TempFolder::ReadAll(folder / "Sehvler.txt"), FileBytes(expected));
    EXPECT_EQ(caseLog.GrossErrorCount, 0);
    EXPECT_EQ(caseLog.Form1EMErrorCount, 0);
  }
}

// In July with no file but the current one, the missing-file line appears and the check shows its
// window.
TEST_F(CheckEngineTest, TheLinesOfACheckComeInTheirColours) {
  SetMonth(7);
  WriteCurrent();
  engine.Check();
  // The unit and header lines are blue. The finding and the four blank lines after it are red, and
  // the closing hint and last blank are blue again.
  const std::vector<wb::ErrorLine> expected = {
      {Unit(kUnit), wb::LineColour::Blue, false},
      {std::string(kCheckHeader), wb::LineColour::Blue, false},
      {std::string(kMayFileNotFound), wb::LineColour::Red, false},
      {" ", wb::LineColour::Red, false},
      {" ", wb::LineColour::Red, false},
      {" ", wb::LineColour::Red, false},
      {" ", wb::LineColour::Red, false},
      {" ", wb::LineColour::Red, false},
      {std::string(wb::kCheckClosingHint), wb::LineColour::Blue, false},
      {" ", wb::LineColour::Blue, false},
  };
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(log.FontSize(), 11);
  // The window is locked before it is shown, and nothing else is asked of the host.
  EXPECT_EQ(host.events, (std::vector<std::string>{"disable", "show"}));
}

// The selected unit has no file, so its report is empty.
TEST_F(CheckEngineTest, AnEmptyReportGetsItsMarkAndNothingElse) {
  TempFolder::WriteAll(dir / "Sehvler.txt", "former");
  log.GrossErrorCount = 3;
  log.Form1EMErrorCount = 2;
  ASSERT_EQ(book.state().SaveOnExit, 1);
  // Loading unit 70 and then choosing unit 5 leaves the loaded unit different from the selected
  // one. The check reads unit 5, which has no file.
  book.OpenAt(kOtherUnit, 1, book.state().Today);
  book.UnitChosenInSelector(kUnit);
  const wb::CheckOutcome outcome = engine.Check();
  // No block runs, not even the report block, and the error-list file is neither written nor
  // replaced.
  EXPECT_TRUE(outcome.emptyReport);
  EXPECT_FALSE(outcome.fileWritten);
  EXPECT_EQ(trace, "");
  // An empty report ends with an empty string, not the single space a checked report ends with.
  const std::vector<wb::ErrorLine> expected = {
      {Unit(kUnit), wb::LineColour::Blue, false},
      {std::string(kCheckHeader), wb::LineColour::Blue, false},
      {std::string(wb::kEmptyReportMark), wb::LineColour::Blue, false},
      {"", wb::LineColour::Blue, false},
  };
  EXPECT_EQ(log.Lines(), expected);
  // The file left by an earlier run keeps its text unchanged.
  EXPECT_EQ(ErrorListFile(), "former");
  EXPECT_EQ(log.GrossErrorCount, 0);
  EXPECT_EQ(log.Form1EMErrorCount, 0);
  // Both counters are still reset, but the save flag and the loaded unit are left as they were
  // before the check.
  EXPECT_EQ(book.state().SaveOnExit, 1);
  EXPECT_EQ(book.state().LoadedUnit, kOtherUnit);
}

// A NaN is the only figure in the file, yet the report counts as not empty.
TEST_F(CheckEngineTest, AReportHoldingANaNIsNotEmptyAndItsRulesRun) {
  auto image = std::make_unique<TervaloImage>();
  image->at(3, 2, 2) = std::nan("");
  ASSERT_TRUE(image->WriteFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  // The NaN is not equal to 0, so this report rule adds one gross message and the counter becomes
  // 1.
  RecordBlocks([](RuleContext& k) {
    if (!Eq(k.T(3, 2, 2), 0)) k.AddCheckMessage({1}, "nan ", 1, "");
  });
  const wb::CheckOutcome outcome = engine.Check();
  EXPECT_FALSE(outcome.emptyReport);
  EXPECT_EQ(log.GrossErrorCount, 1);
}

// The NaN total truncates to 0, yet the save writes the figures typed: the check
// then reads them back from the file, not the older figures.
TEST_F(CheckEngineTest, TheFiguresTypedIntoAReportHoldingANaNAreSavedBeforeTheCheck) {
  // The file holds 5 in T1[1,1] and a NaN in T20[3,3]. Loading it puts both on screen before 7 is
  // typed over the 5.
  auto image = std::make_unique<TervaloImage>();
  image->at(1, 1, 1) = 5;
  image->at(20, 3, 3) = std::nan("");
  ASSERT_TRUE(image->WriteFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  book.LoadUnitReport();
  grid.SetText(1, 3, "7");  // typed into T1[1,1]
  const wb::CheckOutcome outcome = engine.Check();
  EXPECT_FALSE(outcome.saveFailed);
  EXPECT_FALSE(outcome.emptyReport);
  // Both the working image and the stored file hold the typed 7, and the NaN survives the save
  // unchanged.
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 7);
  ASSERT_TRUE(image->ReadFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  EXPECT_EQ(image->at(1, 1, 1), 7);
  EXPECT_TRUE(std::isnan(image->at(20, 3, 3)));
}

// The counters start at 7 to show that the check resets them before the rules run.
TEST_F(CheckEngineTest, CountersStartAtZeroAndCountAsTheRulesKindsSay) {
  WriteCurrent();
  log.GrossErrorCount = 7;
  log.Form1EMErrorCount = 7;
  // A bare kind counts as gross, Gross1EM counts both as gross and as Form 1EM, and Warning counts
  // as neither, giving 2 and 1.
  RecordBlocks([](RuleContext& k) {
    k.AddCheckMessage({1}, "gross ", 1, "");
    k.AddCheckMessage({2, Gross1EM}, "em ", 2, "");
    k.AddCheckMessage({3, Warning, Green}, "warning ", 3, "");
  });
  engine.Check();
  EXPECT_EQ(log.GrossErrorCount, 2);
  EXPECT_EQ(log.Form1EMErrorCount, 1);
  const std::vector<std::string> texts = Texts();
  // The header gives 2 lines and the closing gives 6. The three messages give the 6 in between,
  // two lines each, so the warning's first line is at index 6. Each text is followed by its
  // number, as in "gross 1".
  ASSERT_EQ(texts.size(), 2u + 6u + 6u);
  EXPECT_EQ(texts[2], "gross 1");
  EXPECT_EQ(log.Lines()[6].colour, wb::LineColour::Green);
}

// The log is not cleared between checks, and the second check's lines are added to the file after
// the first's.
TEST_F(CheckEngineTest, ASecondCheckAppendsToTheListAndItsFile) {
  WriteCurrent();
  engine.Check();
  engine.Check();
  std::vector<std::string> twice = ClosedLines(kUnit);
  const std::vector<std::string> once = ClosedLines(kUnit);
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Texts(), twice);
  EXPECT_EQ(ErrorListFile(), FileBytes(twice));
}

// Grid cell (1, 3) shows T1[1,1]. The check saves it, so both the working image and the file hold
// 5.
TEST_F(CheckEngineTest, TheCheckSavesTheScreenAndReadsTheFileAsStored) {
  WriteCurrent();
  grid.SetText(1, 3, "5");  // typed into table 1, cell (1, 1)
  engine.Check();
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 5);
  auto stored = std::make_unique<TervaloImage>();
  ASSERT_TRUE(stored->ReadFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  EXPECT_EQ(stored->at(1, 1, 1), 5);

  // The country level is never saved: its check reads its file as stored.
  book.UnitChosenInSelector(kCountryLevel);
  grid.SetText(1, 3, "9");
  engine.Check();
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 0);
  EXPECT_EQ(grid.Text(1, 3), "");
}

// Today is October, so the file for month 9 is the previous period's file, marked 1.
TEST_F(CheckEngineTest, AFailedSaveKeepsTheFiguresOnScreenAndChecksThem) {
  WriteFile(kUnit, CurrentPeriodSuffix(9), 1);  // the previous period's file
  // The unit's current file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directories(FileOf(kUnit, CurrentPeriodSuffix(Month())) / "x");
  grid.SetText(1, 3, "5");
  const wb::CheckOutcome outcome = engine.Check();
  EXPECT_TRUE(outcome.saveFailed);
  // A failed save beeps once at 300 for 300.
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_EQ(grid.Text(1, 3), "5");
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 5);
  // The comparison image of the current file holds what was checked.
  EXPECT_EQ(trace, "monthlyProgression(5,1,0) report(5,1,0)");
  EXPECT_TRUE(outcome.fileWritten);
  // The figures are still to be written: leaving the program tries again.
  EXPECT_EQ(book.state().SaveOnExit, 1);
}

// The 16-byte file for month 9 holds too little to give any figures. Its image is still zeroed, so
// C2 shows 0 and monthlyProgression still runs.
TEST_F(CheckEngineTest, AReadZeroesItsImageFirstAndTheCurrentFileIsTheReloadedFigures) {
  WriteCurrent();
  TempFolder::WriteAll(FileOf(kUnit, CurrentPeriodSuffix(9)), std::string(16, '\0'));  // a short file
  book.images().ComparisonImage2.at(40, 3, 3) = 7;
  book.images().ComparisonImage1.at(40, 3, 3) = 7;
  book.images().ComparisonImage3.at(40, 3, 3) = 7;  // not read this month: kept
  // C1 and C2 are zeroed and read again, which clears the 7 planted in them. October reads nothing
  // into C3.
  engine.Check();
  EXPECT_EQ(trace, "monthlyProgression(1,0,0) report(1,0,0)");
  EXPECT_EQ(book.images().ComparisonImage2.at(40, 3, 3), 0);
  EXPECT_EQ(book.images().ComparisonImage1.at(40, 3, 3), 0);
  EXPECT_EQ(book.images().ComparisonImage3.at(40, 3, 3), 7);
}

// The beep, 800 for 100, and the reload come before anything else the check does.
TEST_F(CheckEngineTest, AnotherPeriodOnScreenBeepsAndReloadsFirst) {
  WriteCurrent();
  book.OtherPeriodRead();
  engine.Check();
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{800, 100}}));
  EXPECT_EQ(host.events.front(), "reload");
}

TEST_F(CheckEngineTest, AnErrorListFileThatCannotBeWrittenEndsTheCheckWithItsLinesKept) {
  WriteCurrent();
  // A folder named "Sehvler.txt" makes the write fail. The check throws, after all its lines are
  // already in the log.
  std::filesystem::create_directories(dir / "Sehvler.txt" / "x");
  EXPECT_THROW(engine.Check(), std::runtime_error);
  EXPECT_EQ(Texts(), ClosedLines(kUnit));
}

// Units 5 and 70 have files; every other unit from 1 to 106 is empty.
TEST_F(CheckEngineTest, TheCheckOverAllUnitsListsEveryUnitAndTheHintOnce) {
  WriteCurrent(kUnit);
  WriteCurrent(kOtherUnit);
  grid.SetText(2, 3, "4");  // typed for the selected unit: saved before the run
  engine.CheckAllUnits();

  std::vector<int> units;
  std::vector<std::string> expected;
  std::vector<std::string> upToLastClosed;
  // In this run a unit with figures gives its name and a blank, with no header, and an empty unit
  // gives its name, the empty mark and an empty string. The closing hint comes once at the end,
  // with no blank after it.
  for (int unit = 1; unit <= 106; ++unit) {
    units.push_back(unit);
    expected.push_back(Unit(unit));
    if (unit == kUnit || unit == kOtherUnit) {
      expected.push_back(" ");
      upToLastClosed = expected;
    } else {
      expected.push_back(std::string(wb::kEmptyReportMark));
      expected.push_back("");
    }
  }
  for (const char* tail : {" ", " ", " ", " "}) expected.push_back(tail);
  expected.push_back(std::string(wb::kCheckClosingHint));
  EXPECT_EQ(host.selected, units);
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(log.Lines().back().colour, wb::LineColour::Blue);
  // The file stops at the blank after unit 70, the last unit that was checked. The later empty
  // units and the closing lines are not written.
  EXPECT_EQ(ErrorListFile(), FileBytes(upToLastClosed));
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
  EXPECT_EQ(book.state().LoadedUnit, kCountryLevel);
  EXPECT_EQ(book.state().SelectedUnit, kComparisonSlot);
  auto stored = std::make_unique<TervaloImage>();
  ASSERT_TRUE(stored->ReadFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  // The 4 typed in grid cell (2, 3) was saved as T1[2,1] of the selected unit before the run moved
  // on.
  EXPECT_EQ(stored->at(1, 2, 1), 4);
}

// The grid after a run shows the report the run loaded last, however the run ends.
TEST_F(CheckEngineTest, AfterARunOverAllUnitsTheGridShowsTheLastUnitRead) {
  // Unit 5 has no file here, so the first unit with figures is unit 70.
  WriteFile(kOtherUnit, CurrentPeriodSuffix(Month()), 70);
  WriteFile(kComparisonSlot, CurrentPeriodSuffix(Month()), 106);
  grid.SetText(3, 4, "8");
  engine.CheckAllUnits();
  EXPECT_EQ(grid.Text(kMarkerColumn, wb::GridRowOf(kMarkerRow)), "106");
  // The 8 typed into the grid was saved for unit 5, the selected unit, before the first run, which
  // is why unit 5 has a file in the third run.
  EXPECT_EQ(grid.Text(3, 4), "");

  // The last unit has no file: an empty grid.
  std::filesystem::remove(FileOf(kComparisonSlot, CurrentPeriodSuffix(Month())));
  engine.CheckAllUnits();
  EXPECT_EQ(grid.Text(kMarkerColumn, wb::GridRowOf(kMarkerRow)), "");

  // A run that stops at a unit leaves that unit's report on screen: the first with
  // figures, whose figure typed before the first run was saved.
  std::filesystem::remove(dir / "Sehvler.txt");
  std::filesystem::create_directories(dir / "Sehvler.txt" / "x");
  EXPECT_THROW(engine.CheckAllUnits(), std::runtime_error);
  // The third run throws at unit 5, the first unit that has figures, when it writes the error
  // list, so unit 5's report with the saved 8 stays on screen.
  EXPECT_EQ(host.selected.back(), kUnit);
  EXPECT_EQ(grid.Text(3, 4), "8");
}

// When the save fails, the run never starts: no unit is selected, no line is written and the
// book's state stays as it was.
TEST_F(CheckEngineTest, ARunOverAllUnitsWhoseSaveFailsChecksNothingAndKeepsTheFigures) {
  // The selected unit's current file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directories(FileOf(kUnit, CurrentPeriodSuffix(Month())) / "x");
  WriteCurrent(kOtherUnit);
  grid.SetText(1, 3, "5");
  engine.CheckAllUnits();
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_TRUE(host.selected.empty());
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(grid.Text(1, 3), "5");
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 5);
  EXPECT_EQ(book.state().SelectedUnit, kUnit);
  EXPECT_EQ(book.state().LoadedUnit, kUnit);
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
}

TEST_F(CheckEngineTest, ARunOverAllUnitsReturnsToTheCurrentPeriodBeforeItSaves) {
  WriteCurrent(kUnit);
  // The previous period's figure is on screen, without owner.
  book.OtherPeriodRead();
  grid.SetText(1, 3, "9");
  engine.CheckAllUnits();
  ASSERT_FALSE(beeper.beeps.empty());
  EXPECT_EQ(beeper.beeps.front(), (testing_fakes::Beep{800, 100}));
  EXPECT_EQ(host.events.front(), "reload");
  auto stored = std::make_unique<TervaloImage>();
  ASSERT_TRUE(stored->ReadFile(FileOf(kUnit, CurrentPeriodSuffix(Month()))));
  // The reload threw the typed 9 away before the save, so the stored marker is still 1.
  EXPECT_EQ(stored->at(kMarkerTable, kMarkerColumn, kMarkerRow), kCurrentMarker);
}

// The run stops at unit 5, the first unit with a file. Even so, the flag is cleared and the image
// is left with the country level as its loaded unit.
TEST_F(CheckEngineTest, ARunOverAllUnitsThatFailsLeavesTheFlagOffAndTheImageWithoutOwner) {
  WriteCurrent(kUnit);
  std::filesystem::create_directories(dir / "Sehvler.txt" / "x");
  EXPECT_THROW(engine.CheckAllUnits(), std::runtime_error);
  EXPECT_EQ(host.selected.back(), kUnit);
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
  EXPECT_EQ(book.state().LoadedUnit, kCountryLevel);
}

}  // namespace
}  // namespace tervalo::check
