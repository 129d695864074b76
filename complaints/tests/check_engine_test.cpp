// The check of a complaint report and the check over all units: what the error list
// holds, what reaches "Sehvler.txt" and the unit files, and what the window is asked.
#include "complaints/check/check_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "complaints/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/report_grid.h"

namespace brannoc::check {
namespace {

using testing_fakes::TempFolder;
using wb::LineColour;

constexpr int kUnitA = 12;
constexpr std::string_view kEmptyMark = "Ф О Р М А   Б О Ш Д У Р:";

class TestHost : public wb::CheckHost {
 public:
  void LockWindow() override { calls.push_back("lock"); }
  void ShowErrorWindow() override { calls.push_back("show"); }
  std::vector<std::string> calls;
  std::vector<int> selected;
};

class CheckEngineTest : public ::testing::Test {
 protected:
  CheckEngineTest() : book(dir.path(), grid, beeper), engine(book, log, host) {
    book.OpenAt(kCountryLevel, 1, {2026, 3, 13});
    engine.SetRecorder(&recorder);
    book.SetSelectorView([this](int unit) { host.selected.push_back(unit); });
  }

  std::filesystem::path FileOf(int unit) const {
    return dir / (std::string(UnitList[static_cast<std::size_t>(unit)].key) + "_brannoc.dat");
  }
  struct Cell {
    int b, c, r;
    std::int32_t value;
  };
  void WriteReport(int unit, std::initializer_list<Cell> cells) const {
    auto image = std::make_unique<BrannocImage>();
    for (const Cell& cell : cells) image->at(cell.b, cell.c, cell.r) = cell.value;
    ASSERT_TRUE(image->WriteFile(FileOf(unit)));
  }
  std::int32_t CellInFile(int unit, int b, int c, int r) const {
    auto image = std::make_unique<BrannocImage>();
    if (!image->ReadFile(FileOf(unit))) return -12345;
    return image->at(b, c, r);
  }
  // Selects unit as the window does and shows its report.
  void Select(int unit) {
    book.OpenAt(unit, book.state().CurrentTable, book.state().Today);
    book.LoadUnitReport();
  }
  void Type(int c, int r, const char* text) { grid.SetText(c, r + 2, text); }
  std::string ErrorListFile() const { return TempFolder::ReadAll(dir / "Sehvler.txt"); }
  // The texts of lines first..end of the log.
  std::vector<std::string> Texts(std::size_t first, std::size_t end) const {
    std::vector<std::string> texts;
    for (std::size_t i = first; i < end && i < log.Lines().size(); ++i) texts.push_back(log.Lines()[i].text);
    return texts;
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
  wb::ErrorLog log;
  TestHost host;
  RuleRecorder recorder;
  CheckEngine engine;
};

TEST_F(CheckEngineTest, SavesReloadsAndListsTheFailedRulesWithTheClosingLines) {
  WriteReport(kUnitA, {{1, 1, 1, 10}, {1, 2, 1, 10}});
  Select(kUnitA);
  Type(1, 8, "10");  // on screen only, until the check saves it
  Type(2, 8, "10");
  log.SetFontSize(16);

  const wb::CheckOutcome outcome = engine.Check();

  EXPECT_EQ(CellInFile(kUnitA, 1, 2, 8), 10);
  EXPECT_EQ(recorder.Summary(), "2(1) 2(2) 4(1) 5(1) 4(8) 5(8)");
  EXPECT_EQ(log.GrossErrorCount, 6);
  EXPECT_EQ(log.FontSize(), 11);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"lock", "show"}));
  EXPECT_FALSE(outcome.emptyReport);
  EXPECT_FALSE(outcome.saveFailed);
  EXPECT_TRUE(outcome.fileWritten);
  EXPECT_EQ(book.state().LoadedUnit, kUnitA);

  const std::vector<wb::ErrorLine>& lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u + 12 + 4 + 1 + 1);
  EXPECT_EQ(lines[0], (wb::ErrorLine{std::string(SelectorItemTexts[kUnitA]), LineColour::Blue, false}));
  EXPECT_EQ(lines[1].colour, LineColour::Red);
  EXPECT_EQ(Texts(13, 17), (std::vector<std::string>(4, " ")));
  EXPECT_EQ(lines[16].colour, LineColour::Red);
  EXPECT_EQ(lines[17].colour, LineColour::Blue);
  EXPECT_EQ(lines[17].text.substr(0, 1), "(");
  EXPECT_EQ(lines[18], (wb::ErrorLine{" ", LineColour::Blue, false}));
  EXPECT_EQ(ErrorListFile(), wb::ErrorListFileBytes(log));

  // A second check follows the first one's lines; the counter starts again.
  engine.Check();
  EXPECT_EQ(log.Lines().size(), 2 * 19u);
  EXPECT_EQ(log.GrossErrorCount, 6);
}

TEST_F(CheckEngineTest, AReportAddingUpToZeroIsMarkedEmptyAndStillChecked) {
  // +5 and -5 cancel: the report is empty, yet its rules fail.
  WriteReport(kUnitA, {{1, 1, 1, 5}, {1, 1, 8, -5}});
  Select(kUnitA);
  const wb::CheckOutcome outcome = engine.Check();
  EXPECT_TRUE(outcome.emptyReport);
  EXPECT_EQ(Texts(0, 2), (std::vector<std::string>{std::string(SelectorItemTexts[kUnitA]), std::string(kEmptyMark)}));
  EXPECT_EQ(log.Lines()[1].colour, LineColour::Blue);
  EXPECT_EQ(recorder.Summary(), "1(1) 2(1) 3(1) 4(1) 5(1) 3(8) 4(8) 5(8)");
  EXPECT_EQ(log.GrossErrorCount, 8);

  // No file at all: an empty report, no rule fails, the list is written all the same.
  recorder.Clear();
  log.Clear();
  Select(kUnitA + 1);
  engine.Check();
  EXPECT_EQ(recorder.Summary(), "");
  EXPECT_EQ(log.GrossErrorCount, 0);
  EXPECT_EQ(Texts(0, 2),
            (std::vector<std::string>{std::string(SelectorItemTexts[kUnitA + 1]), std::string(kEmptyMark)}));
  EXPECT_EQ(log.Lines().size(), 2u + 4 + 1 + 1);
  EXPECT_EQ(ErrorListFile(), wb::ErrorListFileBytes(log));
}

TEST_F(CheckEngineTest, AFailedSaveKeepsTheFiguresOnScreenAndChecksThem) {
  WriteReport(kUnitA, {{1, 1, 1, 3}});
  Select(kUnitA);
  std::filesystem::remove(FileOf(kUnitA));
  std::filesystem::create_directory(FileOf(kUnitA));  // the file cannot be written
  Type(1, 1, "7");

  const wb::CheckOutcome outcome = engine.Check();

  EXPECT_TRUE(outcome.saveFailed);
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_EQ(grid.Text(1, 3), "7");
  EXPECT_EQ(recorder.Summary(), "1(1) 2(1) 3(1) 4(1) 5(1)");
}

TEST_F(CheckEngineTest, TheCheckOverAllUnitsListsEveryUnitAndLeavesTheImageWithoutOwner) {
  WriteReport(3, {{1, 1, 1, 1}});          // five rules fail
  WriteReport(kComparisonSlot, {{3, 1, 1, 4}});  // not empty, every rule holds
  WriteReport(kUnitA, {{3, 2, 2, 1}});
  Select(kUnitA);
  Type(20, 5, "9");  // saved before the run reloads every unit; no rule reads it

  engine.CheckAllUnits();

  EXPECT_EQ(CellInFile(kUnitA, 1, 20, 5), 9);
  std::vector<int> all;
  for (int unit = 1; unit <= 105; ++unit) all.push_back(unit);
  EXPECT_EQ(host.selected, all);
  EXPECT_EQ(book.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(book.state().LoadedUnit, 0);
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
  EXPECT_EQ(log.GrossErrorCount, 0);  // the last unit's count
  EXPECT_EQ(host.calls.back(), "show");

  // Each unit: its name, the empty mark unless it has figures, its rules' lines and a
  // blank line; at the end four blank lines and the hint, which the file does not hold.
  const std::vector<wb::ErrorLine>& lines = log.Lines();
  const std::size_t perUnit = 105 * 2 + (105 - 3);
  ASSERT_EQ(lines.size(), perUnit + 5 * 2 + 5);
  EXPECT_EQ(Texts(6, 9), (std::vector<std::string>{std::string(SelectorItemTexts[3]), lines[7].text, " "}));
  EXPECT_EQ(lines[7].colour, LineColour::Red);
  EXPECT_EQ(Texts(lines.size() - 7, lines.size() - 4),
            (std::vector<std::string>{std::string(SelectorItemTexts[kComparisonSlot]), " ", " "}));
  EXPECT_EQ(lines.back().colour, LineColour::Blue);
  wb::ErrorLog upToLastUnit;
  for (std::size_t i = 0; i + 5 < lines.size(); ++i) upToLastUnit.Append(lines[i].text);
  EXPECT_EQ(ErrorListFile(), wb::ErrorListFileBytes(upToLastUnit));
}

TEST_F(CheckEngineTest, ARunOverAllUnitsWhoseSaveFailsChecksNothingAndKeepsTheFigures) {
  WriteReport(kUnitA, {{1, 1, 1, 3}});
  Select(kUnitA);
  std::filesystem::remove(FileOf(kUnitA));
  std::filesystem::create_directory(FileOf(kUnitA));  // the file cannot be written
  Type(1, 1, "7");

  engine.CheckAllUnits();

  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_TRUE(host.selected.empty());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(grid.Text(1, 3), "7");
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 7);
  EXPECT_EQ(book.state().SelectedUnit, kUnitA);
  EXPECT_EQ(book.state().LoadedUnit, kUnitA);
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
}

TEST_F(CheckEngineTest, AListThatCannotBeWrittenEndsTheRunWithoutAnOwner) {
  std::filesystem::create_directory(dir / "Sehvler.txt");
  Select(kUnitA);
  EXPECT_THROW(engine.CheckAllUnits(), std::runtime_error);
  EXPECT_EQ(book.state().AllUnitsCheck, 0);
  EXPECT_EQ(book.state().LoadedUnit, 0);
  EXPECT_EQ(Texts(0, 1), (std::vector<std::string>{std::string(SelectorItemTexts[1])}));
}

}  // namespace
}  // namespace brannoc::check
