#include "statistics/model/consolidations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "statistics/model/profile.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/report_grid.h"

namespace tervalo {
namespace {

using testing::ElementsAreArray;
using testing_fakes::Beep;
using testing_fakes::TempFolder;

// The texts of the error window and of the refusal, as the users know them.
constexpr std::string_view kCentralApparatusHeading = "    Мяркязи апарат цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ";
constexpr std::string_view kCountryHeading = "    Ъямлямядя тапылмайан прокурорлугларын сийащысы  ";
constexpr std::string_view kCapitalCityHeading = "    Orvest шящяр прокурорлуьу цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ";
constexpr std::string_view kEmptyMark = "                          Б о ш д у р ";
constexpr std::string_view kEmptyMarkTable1 = "Бошдур";
constexpr std::string_view kRefusal = "Digget!!!!   Bu emeliyyat uchun selahiyyetiniz yoxdur";

constexpr int kOtherAgency = 103;  // in no total

class NoSurroundings : public wb::ViewSurroundings {
 public:
  void MarkDefault(std::string_view) override {}
  void SetTitle(std::string_view) override {}
};

// The window's side, recorded: the unit switch's outcome as the book tells it, and
// the table-1 view as the window runs it.
class TestHost : public BookConsolidationHost {
 public:
  TestHost(ReportBook& book, wb::Beeper& beeper) : BookConsolidationHost(book, beeper) {
    book.SetSwitchView([this](wb::UnitSwitch) { calls.push_back("switch"); });
    book.SetSelectorView([this](int item) { calls.push_back("item " + std::to_string(item)); });
  }
  void ShowErrorWindow(bool takeFocus) override { calls.push_back(takeFocus ? "window+focus" : "window"); }

  std::vector<std::string> calls;

 protected:
  void ShowFirstTable() override {
    calls.push_back("table 1");
    wb::RunView(book_, *FindViewLayout(1), surroundings_);
  }

 private:
  NoSurroundings surroundings_;
};

std::vector<int> Positions(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> positions;
  for (const auto& [first, last] : ranges)
    for (int p = first; p <= last; ++p) positions.push_back(p);
  return positions;
}

bool Missing(int position) { return position % 5 == 2; }
bool Empty(int position) { return position % 5 == 3; }

class ConsolidationsTest : public ::testing::Test {
 protected:
  explicit ConsolidationsTest(bool restricted = false) {
    book.OpenAt(kOtherAgency, 1, {2026, 10, 13});
    if (!restricted) book.LeaveRestrictedMode();
  }
  // The other agency owns the working image again.
  void ReopenOtherAgency() { book.OpenAt(kOtherAgency, book.state().CurrentTable, book.state().Today); }

  std::filesystem::path FileAt(int position) const { return host.DataFile(position); }

  // A unit's file: whole numbers and quarters in a few cells of tables 1, 2, 29, 45,
  // 46 and 48, and figures in cells that no command reads.
  static std::string ReportBytes(int seed) {
    std::string bytes(TervaloImage::kBytes, '\0');
    const auto put = [&](std::size_t i, double v) { std::memcpy(bytes.data() + i * sizeof v, &v, sizeof v); };
    unsigned x = static_cast<unsigned>(seed) * 2654435761u + 7;
    for (const int t : {1, 2, 29, 45, 46, 48})
      for (int k = 0; k < 6; ++k) {
        x = x * 1664525u + 1013904223u;
        const int c = static_cast<int>(x >> 8) % 35 + 1, r = static_cast<int>(x >> 16) % 65 + 1;
        put(TervaloImage::Index(t, c, r), static_cast<double>(static_cast<int>(x >> 20) % 400 - 100) / 4);
      }
    put(0, 11);
    put(TervaloImage::Index(1, 0, 5), 12);
    put(TervaloImage::Index(3, 4, 0), 13);
    put(TervaloImage::kElements - 1, 14);
    return bytes;
  }
  static std::string EmptyReportBytes() {
    std::string bytes(TervaloImage::kBytes, '\0');
    const double v = 0.4;
    std::memcpy(bytes.data() + TervaloImage::Index(2, 3, 4) * sizeof v, &v, sizeof v);
    return bytes;
  }
  static std::vector<double> Cells(const std::filesystem::path& file) {
    const std::string bytes = TempFolder::ReadAll(file);
    std::vector<double> cells(TervaloImage::kElements);
    EXPECT_EQ(bytes.size(), TervaloImage::kBytes) << file;
    std::memcpy(cells.data(), bytes.data(), std::min(bytes.size(), TervaloImage::kBytes));
    return cells;
  }

  // Files for every unit but the missing ones; the target's file holds 7 everywhere.
  void WriteUnitFiles(int target) {
    for (int p = 1; p < kUnitCount; ++p)
      if (!Missing(p) && p != target) TempFolder::WriteAll(FileAt(p), Empty(p) ? EmptyReportBytes() : ReportBytes(p));
    std::vector<double> sevens(TervaloImage::kElements, 7);
    TempFolder::WriteAll(FileAt(target),
                         std::string(reinterpret_cast<const char*>(sevens.data()), TervaloImage::kBytes));
  }

  void Run(const wb::ConsolidationMember& member) { RunConsolidation(member, book, host, log, beeper, boxes); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    return lines;
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  wb::ErrorLog log;
  ReportBook book{dir.path(), grid, beeper, wb::NumberFormat{'.'}};
  TestHost host{book, beeper};
};

struct MemberCase {
  const char* name;
  const wb::ConsolidationMember* member;
  int target, item;
  std::vector<int> sources;
  int lastTable;
  Beep emptyBeep;
  std::string_view heading;
  std::vector<std::string_view> emptyLines;
  wb::LineColour colour;
  bool focus, nested, wholeFile;
};

std::vector<MemberCase> MemberCases() {
  return {
      {"central apparatus", &kCentralApparatusConsolidation, 1, 1, Positions({{83, 102}}), 45, {700, 700},
       kCentralApparatusHeading, {kEmptyMark}, wb::LineColour::Green, false, false, true},
      {"country, all forms", &kCountryConsolidation, 0, 0, Positions({{1, 4}, {18, 82}}), 45, {700, 200},
       kCountryHeading, {kEmptyMark}, wb::LineColour::Green, false, true, true},
      {"capital city", &kCapitalCityConsolidation, 4, 4, Positions({{5, 17}}), 45, {700, 700}, kCapitalCityHeading,
       {kEmptyMark}, wb::LineColour::Green, false, false, true},
      {"country, table 1", &kCountryTable1Consolidation, 0, 0, Positions({{1, 4}, {18, 70}}), 1, {700, 300},
       kCountryHeading, {kEmptyMarkTable1, " "}, wb::LineColour::Red, true, true, false},
  };
}

TEST_F(ConsolidationsTest, EachMemberWritesTheSumsOfItsSourcesAndListsTheMissingAndTheEmpty) {
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    WriteUnitFiles(c.target);
    const std::string capitalCityFile = TempFolder::ReadAll(FileAt(4));
    const std::vector<double> oldTarget = Cells(FileAt(c.target));
    beeper.beeps.clear();
    host.calls.clear();
    grid.SetText(1, 3, "5");  // a figure typed into the selected unit's table 1

    Run(*c.member);

    // The selected unit was saved first.
    EXPECT_EQ(Cells(FileAt(kOtherAgency))[TervaloImage::Index(1, 1, 1)], 5);
    // Every summed cell is the sum of the sources' cells in order, read as they are
    // now (a country command rebuilds the central apparatus first); the rest of the
    // file is 0, or as it was when only table 1 is summed.
    std::vector<std::vector<double>> sources;
    for (const int p : c.sources)
      if (std::filesystem::exists(FileAt(p))) sources.push_back(Cells(FileAt(p)));
    const std::vector<double> result = Cells(FileAt(c.target));
    std::vector<double> expected = c.wholeFile ? std::vector<double>(TervaloImage::kElements, 0) : oldTarget;
    for (int t = 1; t <= c.lastTable; ++t)
      for (int col = 1; col <= 35; ++col)
        for (int r = 1; r <= 65; ++r) {
          const std::size_t i = TervaloImage::Index(t, col, r);
          double sum = 0;
          for (const auto& source : sources) sum += source[i];
          expected[i] = sum;
        }
    int wrong = 0;
    for (std::size_t i = 0; i < TervaloImage::kElements; ++i)
      if (result[i] != expected[i] && ++wrong <= 5)
        ADD_FAILURE() << "element " << i << ": " << result[i] << " != " << expected[i];
    // The capital-city office's file is used as it was last written.
    EXPECT_EQ(TempFolder::ReadAll(FileAt(4)) == capitalCityFile, c.target != 4);

    // The list: the missing sources by name, the empty ones with their mark.
    std::vector<std::string> lines = {" ", std::string(c.heading), " "};
    int empties = 0;
    for (const int p : c.sources) {
      if (p == 1 && c.nested) continue;  // rebuilt just before, never missing or empty here
      if (!Missing(p) && !Empty(p)) continue;
      lines.emplace_back(ConsolidationUnitList()[static_cast<std::size_t>(p)].name);
      if (Empty(p)) {
        ++empties;
        for (const std::string_view line : c.emptyLines) lines.emplace_back(line);
      }
    }
    EXPECT_THAT(Lines(), ElementsAreArray(lines));
    EXPECT_EQ(log.FontSize(), 12);
    EXPECT_EQ(log.Lines()[1].colour, c.colour);
    std::vector<Beep> beeps(c.nested ? 4 : 0, Beep{700, 700});  // departments 83, 88, 93, 98
    beeps.insert(beeps.end(), static_cast<std::size_t>(empties), c.emptyBeep);
    EXPECT_THAT(beeper.beeps, ElementsAreArray(beeps));

    // The working image holds the new file without an owner; nothing is saved on exit.
    EXPECT_EQ(book.state().SelectedUnit, c.item);
    EXPECT_EQ(book.state().LoadedUnit, 0);
    EXPECT_EQ(book.state().SaveOnExit, 0);
    EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), result[TervaloImage::Index(1, 1, 1)]);
    const TervaloImage& accumulator = book.images().Accumulator;
    int nonZero = 0;
    for (std::size_t i = 0; i < TervaloImage::kElements; ++i) nonZero += accumulator[i] != 0;
    EXPECT_EQ(nonZero, 0);
    std::vector<std::string> calls;
    if (c.nested) calls = {"window", "item 1", "table 1"};
    calls.push_back(c.focus ? "window+focus" : "window");
    calls.push_back("item " + std::to_string(c.item));
    if (c.member->showsFirstTableAtEnd) calls.push_back("table 1");
    EXPECT_THAT(host.calls, ElementsAreArray(calls));

    // A second run gives the same file.
    const std::string first = TempFolder::ReadAll(FileAt(c.target));
    Run(*c.member);
    EXPECT_EQ(TempFolder::ReadAll(FileAt(c.target)), first);
    ReopenOtherAgency();
  }
}

TEST_F(ConsolidationsTest, WithoutDepartmentFilesTheCountryReadsAnAllZeroCentralApparatusAsEmpty) {
  TempFolder::WriteAll(FileAt(18), ReportBytes(18));

  Run(kCountryConsolidation);

  const std::vector<double> centralApparatus = Cells(FileAt(1));
  EXPECT_EQ(std::count(centralApparatus.begin(), centralApparatus.end(), 0.0),
            static_cast<std::ptrdiff_t>(TervaloImage::kElements));
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], kCountryHeading);
  EXPECT_EQ(lines[3], ConsolidationUnitList()[1].name);
  EXPECT_EQ(lines[4], kEmptyMark);
  for (int p = 83; p <= 102; ++p)
    EXPECT_THAT(
        lines, testing::Not(testing::Contains(std::string(ConsolidationUnitList()[static_cast<std::size_t>(p)].name))));
  EXPECT_THAT(beeper.beeps, ElementsAreArray({Beep{700, 200}}));
}

// A department is listed as empty, with its tone, exactly when the saves, the sends
// and the check call its report empty.
TEST_F(ConsolidationsTest, ASourceIsEmptyExactlyWhenItsReportIsEmptyToTheSavesAndTheCheck) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, double>> figures;
    bool empty;
  };
  const Case cases[] = {
      {"nothing", {}, true},
      {"not a number", {{TervaloImage::Index(2, 3, 4), kNaN}}, false},
      {"a half", {{TervaloImage::Index(1, 1, 1), 0.5}}, true},
      {"fractions below 1", {{TervaloImage::Index(1, 1, 1), 0.4}, {TervaloImage::Index(45, 35, 65), 0.5}}, true},
      {"below -1", {{TervaloImage::Index(3, 2, 1), -0.75}, {TervaloImage::Index(3, 2, 2), -0.5}}, false},
      {"cancelling", {{TervaloImage::Index(1, 1, 1), 12}, {TervaloImage::Index(30, 1, 1), -12}}, true},
      {"infinities", {{TervaloImage::Index(1, 1, 1), kInf}, {TervaloImage::Index(2, 1, 1), -kInf}}, false},
      {"in a table not summed", {{TervaloImage::Index(48, 1, 1), 3}}, false},
      {"ordinary", {{TervaloImage::Index(1, 1, 1), 12}, {TervaloImage::Index(29, 1, 1), 100}}, false},
  };
  wb::PlainGrid judgeGrid;
  ReportBook judge{dir.path(), judgeGrid, beeper, wb::NumberFormat{'.'}};
  std::vector<std::string> lines = {" ", std::string(kCentralApparatusHeading), " "};
  std::vector<Beep> beeps;
  // The cases in the first departments, ordinary reports in the others.
  for (int position = 83; position <= 102; ++position) {
    const std::size_t k = static_cast<std::size_t>(position - 83);
    if (k < std::size(cases)) {
      auto image = std::make_unique<TervaloImage>();
      for (const auto& [i, v] : cases[k].figures) (*image)[i] = v;
      ASSERT_TRUE(image->WriteFile(FileAt(position)));
    } else {
      TempFolder::WriteAll(FileAt(position), ReportBytes(position));
    }
    ASSERT_TRUE(judge.images().WorkingImage.ReadFile(FileAt(position)));
    const bool empty = judge.CurrentReportEmpty();
    if (k < std::size(cases)) {
      EXPECT_EQ(empty, cases[k].empty) << cases[k].name;
    }
    if (empty) {
      lines.emplace_back(ConsolidationUnitList()[static_cast<std::size_t>(position)].name);
      lines.emplace_back(kEmptyMark);
      beeps.push_back({700, 700});
    }
  }

  Run(kCentralApparatusConsolidation);

  EXPECT_THAT(Lines(), ElementsAreArray(lines));
  EXPECT_THAT(beeper.beeps, ElementsAreArray(beeps));
}

class RestrictedConsolidationsTest : public ConsolidationsTest {
 protected:
  RestrictedConsolidationsTest() : ConsolidationsTest(true) {}
};

TEST_F(RestrictedConsolidationsTest, InRestrictedModeOnlyTable1SavesBeforeItRefuses) {
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(FileAt(kOtherAgency));
    boxes.shown.clear();
    grid.SetText(1, 3, "5");

    Run(*c.member);

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kRefusal)});
    EXPECT_EQ(std::filesystem::exists(FileAt(kOtherAgency)), c.member == &kCountryTable1Consolidation);
    EXPECT_FALSE(std::filesystem::exists(FileAt(c.target)));
    EXPECT_FALSE(std::filesystem::exists(FileAt(1)));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(book.state().LoadedUnit, kOtherAgency);
  }
}

TEST_F(ConsolidationsTest, AFailedSaveOfTheSelectedUnitStopsTheRunWithItsFiguresKept) {
  // The selected unit's file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directories(book.UnitFile(kOtherAgency) / "x");
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.name);
    beeper.beeps.clear();
    grid.SetText(1, 3, "5");

    Run(*c.member);

    ASSERT_FALSE(beeper.beeps.empty());
    EXPECT_EQ(beeper.beeps.back(), (Beep{300, 300}));
    EXPECT_EQ(grid.Text(1, 3), "5");
    EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 5);
    EXPECT_FALSE(std::filesystem::exists(FileAt(c.target)));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(book.state().SelectedUnit, kOtherAgency);
    EXPECT_EQ(book.state().LoadedUnit, kOtherAgency);
    EXPECT_EQ(book.state().SaveOnExit, 1);
  }
}

// The consolidated unit's file that cannot be written is told in words as a failed
// save is, naming the file, after the family's tone.
TEST_F(ConsolidationsTest, AResultThatCannotBeWrittenIsToldWithItsFile) {
  std::vector<wb::WriteFailure> told;
  book.SetWriteFailureView([&](const wb::WriteFailure& failure) { told.push_back(failure); });
  for (const MemberCase& c : MemberCases()) {
    SCOPED_TRACE(c.name);
    WriteUnitFiles(c.target);
    std::filesystem::remove(FileAt(c.target));
    std::filesystem::create_directories(FileAt(c.target) / "x");  // a folder stands in its place
    told.clear();
    beeper.beeps.clear();
    book.SelectUnit(kOtherAgency);
    ReopenOtherAgency();

    Run(*c.member);

    ASSERT_FALSE(beeper.beeps.empty());
    EXPECT_EQ(beeper.beeps.back(), (Beep{300, 300}));
    EXPECT_EQ(told, (std::vector<wb::WriteFailure>{{FileAt(c.target).filename().string(), EISDIR}}));
    std::filesystem::remove_all(FileAt(c.target));
  }
}

TEST_F(ConsolidationsTest, WhileAnotherPeriodIsShownTheCurrentOneComesBackFirst) {
  book.OtherPeriodRead();

  Run(kCapitalCityConsolidation);

  ASSERT_FALSE(beeper.beeps.empty());
  EXPECT_EQ(beeper.beeps.front(), (Beep{800, 100}));
  ASSERT_FALSE(host.calls.empty());
  EXPECT_EQ(host.calls.front(), "switch");
  EXPECT_EQ(book.state().OtherPeriodShown, 0);
  EXPECT_EQ(book.state().LoadedUnit, 0);
}

}  // namespace
}  // namespace tervalo

namespace tervalo {
namespace {

// The window's side as TestHost, but every file a step has written is read back from
// the folder, as a host that keeps nothing in memory does.
class ReadingBackHost : public TestHost {
 public:
  using TestHost::TestHost;
  void ResultWritten(int, std::span<const std::byte>) override {}
  bool ReadKeptSource(int, std::span<std::byte>) override { return false; }
};

// Figures in tenths, which add up inexactly: the sums shown in the grid and saved from
// it again differ from the sums written. Every file the command leaves is the same,
// byte for byte, whether the next step takes the written sums from memory or from the
// folder.
TEST(KeptConsolidationFilesTest, EveryFileIsTheSameAsWhenEachStepReadsTheFilesBack) {
  struct Run {
    TempFolder dir;
    wb::PlainGrid grid;
    testing_fakes::FakeBeeper beeper;
    testing_fakes::FakeMessageBoxes boxes;
    wb::ErrorLog log;
    ReportBook book{dir.path(), grid, beeper, wb::NumberFormat{'.'}};
  };
  std::vector<std::map<std::string, std::string>> results;
  for (const bool keeps : {true, false}) {
    Run run;
    run.book.OpenAt(kOtherAgency, 1, {2026, 10, 13});
    run.book.LeaveRestrictedMode();
    std::unique_ptr<TestHost> host = keeps ? std::make_unique<TestHost>(run.book, run.beeper)
                                           : std::make_unique<ReadingBackHost>(run.book, run.beeper);
    auto image = std::make_unique<TervaloImage>();
    for (int p = 2; p <= 102; ++p) {
      image->ZeroAll();
      for (int t : {1, 2, 45})
        for (int c = 1; c <= 35; c += 3)
          for (int r = 1; r <= 65; r += 4) image->at(t, c, r) = 0.1 * ((p + c + r) % 7 + 1);
      ASSERT_TRUE(image->WriteFile(host->DataFile(p)));
    }
    RunConsolidation(kCountryConsolidation, run.book, *host, run.log, run.beeper, run.boxes);
    RunConsolidation(kCountryTable1Consolidation, run.book, *host, run.log, run.beeper, run.boxes);
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir.path()))
      files[entry.path().filename().string()] = TempFolder::ReadAll(entry.path());
    results.push_back(std::move(files));
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (const auto& [name, bytes] : results[1]) EXPECT_TRUE(results[0][name] == bytes) << name;
}

}  // namespace
}  // namespace tervalo
