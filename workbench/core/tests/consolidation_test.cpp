/*
 * Tests of wb::Consolidation, which adds chosen tables of several units' data files into a target
 * unit's file. RecordingHost logs every host callback in order, and ErrorLog, FakeBeeper and
 * FakeMessageBoxes keep the listed lines, the beeps and the boxes, so a test can check the whole
 * effect of Run. The cases cover listing of missing and empty sources, refusal in restricted mode,
 * a member that runs another first, the two ways of storing the result, an unwritable target, a
 * short source file and integer wraparound. They also check AddSourceTables' totals bit for bit,
 * and that a ReadAhead leaves exactly what reading each source in turn leaves.
 */
#include "workbench/core/consolidation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/report_image.h"

namespace {

using testing::ElementsAre;
using testing_fakes::Beep;
using testing_fakes::TempFolder;

// Tables 1..5 of 3 columns by 4 rows; elements 77..79 lie above the last cell.
using Image = wb::ReportImage<double, 3, 4, 80>;
using IntImage = wb::ReportImage<std::int32_t, 3, 4, 80>;

// The refusal text is what the refused run must show in a box; {300, 300} is the beep expected
// when the target cannot be written.
constexpr wb::ConsolidationFamily kFamily = {.refusal = "refused", .failedWriteBeep = {300, 300}};
// Lines listed under the name of each empty source, as the expected lists show.
constexpr std::string_view kEmptyLines[] = {"E1", "E2"};

// The programs' tests of an empty report: a total of doubles that truncates to 0 and
// is a number; an exact total of 0.
bool EmptyTotal(double total) { return !std::isnan(total) && wb::TruncateToInt32(total) == 0; }
// The total of integer images is exact, so only 0 counts as empty.
bool EmptyTotal(std::int64_t total) { return total == 0; }

// An empty source: its total over tables 1..5, as the test of the program says.
template <typename I>
wb::EmptyReportTest<typename wb::Consolidation<I>::Total> EmptyTest() {
  // The emptiness test always spans tables 1..5, whatever tables the member adds: a unit with 0.4
  // in table 3 has total 0.4, truncates to 0 and is empty.
  return {.firstTable = 1, .lastTable = 5, .isEmpty = [](typename wb::Consolidation<I>::Total total) {
            return EmptyTotal(total);
          }};
}

// Records what the engine asks of the program, in order; unit p's file is "u<p>.dat".
template <typename Base>
class RecordingHost : public Base {
 public:
  // dir_ is held by reference, so the TempFolder must outlive the host.
  explicit RecordingHost(const TempFolder& dir) : dir_(dir) {}

  bool RestrictedMode() const override { return restricted; }
  void SaveSelectedUnit() override { calls.push_back("save"); }
  void ReleaseWorkingImage() override { calls.push_back("release"); }
  void ShowErrorWindow(bool takeFocus) override { calls.push_back(takeFocus ? "window+focus" : "window"); }
  void SelectConsolidatedUnit(int item) override { calls.push_back("select " + std::to_string(item)); }
  void SourceStarting(int position) override { calls.push_back("source " + std::to_string(position)); }
  std::string_view DisplayName(int position) const override {
    // names is mutable and keeps each string, so the returned view stays valid after the call;
    // try_emplace builds a name only once per position.
    return names.try_emplace(position, "unit" + std::to_string(position)).first->second;
  }
  std::filesystem::path DataFile(int position) const override {
    return dir_ / ("u" + std::to_string(position) + ".dat");
  }
  void ReloadConsolidatedUnit() override { calls.push_back("reload"); }
  void Finish(const wb::ConsolidationMember& member) override {
    calls.push_back("finish " + std::string(member.heading));
  }

  bool restricted = false;
  std::vector<std::string> calls;

 private:
  const TempFolder& dir_;
  mutable std::map<int, std::string> names;
};
using FakeHost = RecordingHost<wb::ConsolidationHost>;

// The same, keeping the file the command has just written, as the programs do.
class KeepingHost : public RecordingHost<wb::KeptFileConsolidationHost> {
 public:
  using RecordingHost::RecordingHost;

 protected:
  // The host's one KeptFile, which the engine can use in place of reading a file it has just
  // written (checked by the read counts in the ReadAhead test).
  wb::KeptFile& Kept() override { return kept_; }

 private:
  wb::KeptFile kept_;
};

template <typename I>
std::vector<typename I::CellType> ReadCells(const std::filesystem::path& file) {
  // The whole file is read. A wrong size is recorded as a failure, but at most kBytes are copied,
  // so the remaining cells stay 0.
  const std::string bytes = TempFolder::ReadAll(file);
  std::vector<typename I::CellType> cells(I::kElements);
  EXPECT_EQ(bytes.size(), I::kBytes) << file;
  std::memcpy(cells.data(), bytes.data(), std::min(bytes.size(), I::kBytes));
  return cells;
}

// Finds out by brute force whether element i is a cell of tables first..last, columns 1..3 and
// rows 1..4; every other element, such as 77..79, gives false.
bool Addressed(std::size_t i, int first, int last) {
  for (int t = first; t <= last; ++t)
    for (int c = 1; c <= Image::kColumns; ++c)
      for (int r = 1; r <= Image::kRows; ++r)
        if (Image::Index(t, c, r) == i) return true;
  return false;
}

class ConsolidationTest : public ::testing::Test {
 protected:
  template <typename I = Image>
  void WriteSource(int position, const std::map<std::size_t, typename I::CellType>& cells) {
    I image;
    for (const auto& [i, v] : cells) image[i] = v;
    ASSERT_TRUE(image.WriteFile(host.DataFile(position)));
  }
  template <typename I = Image>
  void Run(const wb::ConsolidationMember& member, I& sourceImage, I& accumulatorImage) {
    // A fresh engine for every run; the host, the log and both images are the fixture's and carry
    // over between runs.
    wb::Consolidation<I>(kFamily, EmptyTest<I>(), sourceImage, accumulatorImage, host, log, beeper, boxes).Run(member);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    return lines;
  }

  TempFolder dir;
  FakeHost host{dir};
  wb::ErrorLog log;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  std::unique_ptr<Image> source = std::make_unique<Image>();
  std::unique_ptr<Image> accumulator = std::make_unique<Image>();
};

// Positions 1..3 and 5..6, so unit 4 is never read although its file exists.
constexpr wb::UnitRange kSources[] = {{1, 3}, {5, 6}};
constexpr wb::ConsolidationMember kMember = {
    .target = 0,
    .targetItem = 7,
    .sources = kSources,
    .firstTable = 2,
    .lastTable = 4,
    .emptySourceBeep = {700, 200},
    .errorWindowFontSize = 14,
    .errorWindowColour = wb::LineColour::Fuchsia,
    .heading = "H",
    .emptySourceLines = kEmptyLines,
};

TEST_F(ConsolidationTest, AddsTheSummedTablesOfEverySourceAndListsTheMissingAndTheEmpty) {
  // Unit 1 has figures everywhere, also in cells no command reads; unit 2 is
  // missing; unit 3 holds only 0.4 (empty, added all the same); unit 4 is no source;
  // unit 6 has fractions and negatives.
  std::map<std::size_t, double> unit1;
  // i % 7 + 1 is never 0, so every element of unit 1 holds a figure, also those outside tables
  // 2..4, and only the added tables may reach the result.
  for (std::size_t i = 0; i < Image::kElements; ++i) unit1[i] = static_cast<double>(i % 7) + 1;
  WriteSource(1, unit1);
  WriteSource(3, {{Image::Index(3, 2, 2), 0.4}});
  WriteSource(4, {{Image::Index(2, 1, 1), 1000}});
  WriteSource(5, {});
  WriteSource(6, {{Image::Index(2, 1, 1), -2.25}, {Image::Index(4, 3, 4), 0.5}, {Image::Index(5, 1, 1), 9}});
  // This line must be gone after the run: the expected list starts with the run's own heading.
  log.Append("earlier line");

  Run(kMember, *source, *accumulator);

  // Each source position gets a "source" call in order, the missing unit 2 included, and unit 4
  // none. The reload and finish come after the last source.
  EXPECT_THAT(host.calls, ElementsAre("release", "window", "select 7", "source 1", "source 2", "source 3", "source 5",
                                      "source 6", "reload", "finish H"));
  // The heading sits between blank lines. The missing unit 2 is listed by name alone, while the
  // empty units 3 (0.4) and 5 (nothing) are followed by kEmptyLines. Unit 6 totals -2.25 + 0.5 + 9
  // = 7.25 over tables 1..5, which truncates to 7, so it is not listed.
  EXPECT_THAT(Lines(), ElementsAre(" ", "H", " ", "unit2", "unit3", "E1", "E2", "unit5", "E1", "E2"));
  EXPECT_EQ(log.FontSize(), 14);
  EXPECT_EQ(log.Lines()[1].colour, wb::LineColour::Fuchsia);
  // One beep for each empty source (units 3 and 5); a missing source gives none.
  EXPECT_THAT(beeper.beeps, ElementsAre(Beep{700, 200}, Beep{700, 200}));
  EXPECT_TRUE(boxes.shown.empty());

  // Every summed cell is the sum of the sources' cells; the rest of the file is 0.
  const auto u1 = ReadCells<Image>(host.DataFile(1)), u3 = ReadCells<Image>(host.DataFile(3)),
             u6 = ReadCells<Image>(host.DataFile(6));
  const auto result = ReadCells<Image>(host.DataFile(0));
  for (std::size_t i = 0; i < Image::kElements; ++i) {
    // The sums are expected in source order, starting from 0, so that double rounding matches
    // exactly.
    const double expected = Addressed(i, 2, 4) ? ((0.0 + u1[i]) + u3[i]) + u6[i] : 0.0;
    EXPECT_EQ(result[i], expected) << i;
  }
  // The accumulator is all zero again, and so are the summed tables of the source image.
  for (std::size_t i = 0; i < Image::kElements; ++i) EXPECT_EQ((*accumulator)[i], 0) << i;
  for (std::size_t i = 0; i < Image::kElements; ++i) {
    if (Addressed(i, 2, 4)) {
      EXPECT_EQ((*source)[i], 0) << i;
    }
  }

  // A second run writes the same file.
  const std::string first = TempFolder::ReadAll(host.DataFile(0));
  // The same images are used again, so equal output shows that the first run left nothing in them.
  Run(kMember, *source, *accumulator);
  EXPECT_EQ(TempFolder::ReadAll(host.DataFile(0)), first);
}

TEST_F(ConsolidationTest, RefusalInRestrictedMode) {
  struct Case {
    bool refusedInRestrictedMode, restricted, savesBeforeRefusal;
    std::vector<std::string> firstCalls;
    bool refused;
  };
  // The run is refused only when the member is refusedInRestrictedMode and the host is restricted.
  // savesBeforeRefusal puts "save" first whether or not the run is refused. A refused run makes no
  // further calls and writes no target.
  const Case cases[] = {
      {true, true, false, {}, true},
      {true, true, true, {"save"}, true},
      {false, true, false, {"release"}, false},
      {true, false, true, {"save", "release"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refusedInRestrictedMode << c.restricted << c.savesBeforeRefusal);
    // With the target removed, its existence afterwards shows whether this run wrote it.
    std::filesystem::remove(host.DataFile(0));
    host.calls.clear();
    boxes.shown.clear();
    host.restricted = c.restricted;
    wb::ConsolidationMember member = kMember;
    member.refusedInRestrictedMode = c.refusedInRestrictedMode;
    member.savesBeforeRefusal = c.savesBeforeRefusal;
    Run(member, *source, *accumulator);
    ASSERT_GE(host.calls.size(), c.firstCalls.size());
    EXPECT_EQ(std::vector<std::string>(host.calls.begin(),
                                       host.calls.begin() + static_cast<std::ptrdiff_t>(c.firstCalls.size())),
              c.firstCalls);
    EXPECT_EQ(boxes.Texts(), c.refused ? std::vector<std::string>{"refused"} : std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::exists(host.DataFile(0)), !c.refused);
    if (c.refused) {
      EXPECT_EQ(host.calls.size(), c.firstCalls.size());
    }
  }
}

constexpr wb::UnitRange kInnerSources[] = {{11, 12}};
constexpr wb::ConsolidationMember kInner = {
    .target = 10, .targetItem = 3, .sources = kInnerSources, .firstTable = 1, .lastTable = 5, .heading = "inner"};
constexpr wb::UnitRange kOuterSources[] = {{10, 10}, {13, 13}};
// The outer member runs kInner first; kInner's target, unit 10, is one of the outer member's
// sources.
constexpr wb::ConsolidationMember kOuter = {.runsFirst = &kInner,
                                            .target = 0,
                                            .targetItem = 0,
                                            .sources = kOuterSources,
                                            .firstTable = 1,
                                            .lastTable = 5,
                                            .errorWindowTakesFocus = true,
                                            .heading = "outer"};

TEST_F(ConsolidationTest, AMemberThatRunsAnotherFirstReadsItsFreshResultAndKeepsOnlyItsOwnList) {
  // The inner run replaces unit 10's file with 1 + 2 = 3, so the outer sum is 3 + 4 = 7 and not
  // 1004.
  WriteSource(10, {{Image::Index(1, 1, 1), 1000}});  // replaced by the inner run
  WriteSource(11, {{Image::Index(1, 1, 1), 1}});
  WriteSource(12, {{Image::Index(1, 1, 1), 2}});
  WriteSource(13, {{Image::Index(1, 1, 1), 4}, {Image::Index(5, 3, 4), 8}});
  host.restricted = true;
  wb::ConsolidationMember outer = kOuter;
  // The host is restricted, but neither member is refused here: the calls show both runs.
  outer.refusedInRestrictedMode = false;

  Run(outer, *source, *accumulator);

  // The inner run's whole sequence comes first; only the outer member's window takes focus.
  EXPECT_THAT(host.calls,
              ElementsAre("release", "window", "select 3", "source 11", "source 12", "reload", "finish inner",
                          "release", "window+focus", "select 0", "source 10", "source 13", "reload", "finish outer"));
  // Only the outer member's heading remains: its list replaces the inner one. No source of either
  // run is missing or empty.
  EXPECT_THAT(Lines(), ElementsAre(" ", "outer", " "));
  EXPECT_EQ(ReadCells<Image>(host.DataFile(10))[Image::Index(1, 1, 1)], 3);
  const auto result = ReadCells<Image>(host.DataFile(0));
  EXPECT_EQ(result[Image::Index(1, 1, 1)], 7);
  // The outer member adds tables 1..5, so unit 13's table-5 cell reaches the result.
  EXPECT_EQ(result[Image::Index(5, 3, 4)], 8);
}

TEST_F(ConsolidationTest, StoringTheSummedTablesOnlyKeepsTheRestOfTheFile) {
  constexpr wb::UnitRange sources[] = {{1, 2}};
  wb::ConsolidationMember member = kMember;
  member.sources = sources;
  member.firstTable = member.lastTable = 1;
  // With SummedTablesOnly, only the cells of the added tables are written. The rest keeps the old
  // target's contents, or 0 when there was no target.
  member.storage = wb::ResultStorage::SummedTablesOnly;
  WriteSource(1, {{Image::Index(1, 1, 1), 1}, {Image::Index(1, 3, 4), 2}, {Image::Index(2, 1, 1), 50}});
  WriteSource(2, {{Image::Index(1, 1, 1), 10}});

  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists);
    std::map<std::size_t, double> old;
    for (std::size_t i = 0; i < Image::kElements; ++i) old[i] = 100.0 + static_cast<double>(i);
    std::filesystem::remove(host.DataFile(0));
    if (targetExists) WriteSource(0, old);

    Run(member, *source, *accumulator);

    const auto result = ReadCells<Image>(host.DataFile(0));
    for (std::size_t i = 0; i < Image::kElements; ++i) {
      double expected = targetExists ? old[i] : 0.0;
      // Cell (1,1,1) is 1 + 10 = 11 and (1,3,4) is 2. Other table-1 cells are 0, even over old
      // values. Unit 1's 50 in table 2 is never added.
      if (Addressed(i, 1, 1)) expected = i == Image::Index(1, 1, 1) ? 11 : i == Image::Index(1, 3, 4) ? 2 : 0;
      EXPECT_EQ(result[i], expected) << i;
    }
    for (std::size_t i = 0; i < Image::kElements; ++i) EXPECT_EQ((*accumulator)[i], 0) << i;
  }
}

TEST_F(ConsolidationTest, AFileThatCannotBeWrittenBeepsAndTheRunGoesOn) {
  for (const auto storage : {wb::ResultStorage::WholeAccumulator, wb::ResultStorage::SummedTablesOnly}) {
    SCOPED_TRACE(static_cast<int>(storage));
    // A folder in the target's place makes every write of the file fail.
    std::filesystem::create_directories(host.DataFile(0));  // no file can take its place
    WriteSource(1, {{Image::Index(2, 1, 1), 5}});
    host.calls.clear();
    beeper.beeps.clear();
    wb::ConsolidationMember member = kMember;
    member.storage = storage;

    Run(member, *source, *accumulator);

    // Only the failed-write beep: unit 1 totals 5 and is not empty, and the other sources are
    // missing.
    EXPECT_THAT(beeper.beeps, ElementsAre(Beep{300, 300}));
    // The failure does not stop the run: it still reloads and finishes.
    EXPECT_THAT(std::vector<std::string>(host.calls.end() - 2, host.calls.end()), ElementsAre("reload", "finish H"));
    EXPECT_TRUE(std::filesystem::is_directory(host.DataFile(0)));
    // The accumulator is cleared even when its sums could not be stored.
    EXPECT_EQ((*accumulator)[Image::Index(2, 1, 1)], 0);
  }
}

TEST_F(ConsolidationTest, AShortSourceAddsNothingOfTheSourceReadBeforeIt) {
  constexpr wb::UnitRange sources[] = {{1, 2}};
  wb::ConsolidationMember member = kMember;
  member.sources = sources;
  member.firstTable = 1;
  member.lastTable = 5;
  // The cell the short file ends in. Unit 1 holds 0 there, so the expected sum in that cell is the
  // partial value alone.
  const std::size_t cutCell = Image::Index(2, 1, 3);
  std::map<std::size_t, double> full, second;
  for (std::size_t i = 0; i < Image::kElements; ++i) {
    full[i] = i == cutCell ? 0 : 1;
    second[i] = 1.0 / 3;
  }
  WriteSource(1, full);
  WriteSource(2, second);
  // Unit 2's file ends inside cell (2, 1, 3): three of its bytes arrived.
  TempFolder::WriteAll(host.DataFile(2), TempFolder::ReadAll(host.DataFile(2)).substr(0, cutCell * sizeof(double) + 3));
  double partial = 0;
  {
    const double third = 1.0 / 3;
    // Builds the double whose first 3 bytes are those of 1/3 and whose other bytes are 0: what a
    // cell holds when only 3 of its bytes were read.
    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, &third, 3);
    std::memcpy(&partial, bytes, sizeof partial);
  }
  // The partial value must differ from 0, or the test could not tell it from an unread cell.
  ASSERT_NE(partial, 0);

  Run(member, *source, *accumulator);

  const auto result = ReadCells<Image>(host.DataFile(0));
  for (std::size_t i = 0; i < Image::kElements; ++i) {
    if (!Addressed(i, 1, 5)) continue;
    // The source image still holds unit 1's ones. After the cut, unit 2 must add 0, not those
    // leftovers.
    const double fromSecond = i < cutCell ? 1.0 / 3 : i == cutCell ? partial : 0;
    EXPECT_EQ(result[i], full[i] + fromSecond) << i;
  }
}

TEST_F(ConsolidationTest, IntegerCellsWrapAroundAndCancellingFiguresMakeAnEmptySource) {
  auto intSource = std::make_unique<IntImage>(), intAccumulator = std::make_unique<IntImage>();
  constexpr wb::UnitRange sources[] = {{1, 3}};
  wb::ConsolidationMember member = kMember;
  member.sources = sources;
  member.firstTable = 1;
  member.lastTable = 2;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // kMax + 1 in cell (1,1,1) wraps to the minimum. Unit 2's 5 and -5 cancel over tables 1..5, so
  // it is empty and listed, but its 5 is still added. Unit 3's 4 in table 3 makes it non-empty,
  // yet table 3 lies outside the added tables 1..2.
  WriteSource<IntImage>(1, {{IntImage::Index(1, 1, 1), kMax}, {IntImage::Index(2, 1, 1), 3}});
  WriteSource<IntImage>(2, {{IntImage::Index(1, 1, 2), 5}, {IntImage::Index(5, 1, 1), -5}});
  WriteSource<IntImage>(
      3, {{IntImage::Index(1, 1, 1), 1}, {IntImage::Index(3, 1, 1), 4}});  // table 3 counts, is not added

  Run<IntImage>(member, *intSource, *intAccumulator);

  EXPECT_THAT(Lines(), ElementsAre(" ", "H", " ", "unit2", "E1", "E2"));
  const auto result = ReadCells<IntImage>(host.DataFile(0));
  EXPECT_EQ(result[IntImage::Index(1, 1, 1)], std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(result[IntImage::Index(1, 1, 2)], 5);
  EXPECT_EQ(result[IntImage::Index(2, 1, 1)], 3);
  EXPECT_EQ(result[IntImage::Index(3, 1, 1)], 0);
  for (std::size_t i = 0; i < IntImage::kElements; ++i) EXPECT_EQ((*intAccumulator)[i], 0) << i;
}

// The program's test alone tells an empty source: the engine hands it each source's
// total over the test's tables, and lists and beeps as it answers.
TEST_F(ConsolidationTest, ASourceIsEmptyWhenTheProgramsTestSaysSoOfItsTotal) {
  constexpr wb::UnitRange sources[] = {{1, 4}};
  wb::ConsolidationMember member = kMember;
  member.sources = sources;
  // The test counts tables 1..3, the member adds tables 2..4.
  WriteSource(1, {{Image::Index(2, 1, 1), 1}, {Image::Index(5, 3, 4), 2}});
  WriteSource(2, {});
  WriteSource(3, {{Image::Index(1, 1, 1), 0.5}, {Image::Index(4, 1, 1), 7}});
  WriteSource(4, {{Image::Index(3, 1, 1), std::numeric_limits<double>::quiet_NaN()}});
  std::vector<double> totals;
  // This test counts tables 1..3 and records each total. Unit 1 totals 1 (its table-5 figure is
  // not counted), unit 2 totals 0, unit 3 totals 0.5 and unit 4's total is NaN. Only a total of 1
  // is called empty, so unit 2 is not listed, although a total of 0 is empty under the usual test.
  const wb::EmptyReportTest<double> test{.firstTable = 1, .lastTable = 3, .isEmpty = [&totals](double total) {
                                           totals.push_back(total);
                                           return total == 1;
                                         }};

  wb::Consolidation<Image>(kFamily, test, *source, *accumulator, host, log, beeper, boxes).Run(member);

  EXPECT_THAT(totals, ElementsAre(1, 0, 0.5, testing::IsNan()));
  EXPECT_THAT(Lines(), ElementsAre(" ", "H", " ", "unit1", "E1", "E2"));
  EXPECT_THAT(beeper.beeps, ElementsAre(Beep{700, 200}));
}

// The total of a source of doubles against the total taken cell by cell in file order,
// bit for bit, with report-sized tables and the figures in neighbouring and in far
// cells: whole numbers (which may be added in any order), fractions, and magnitudes too
// large for whole numbers to add up exactly in every order.
TEST(AddSourceTables, GivesTheTotalInFileOrderBitForBit) {
  using Report = wb::ReportImage<double, 35, 65, 113750>;
  // The layout is the column and row counts plus the element distances to the next table and the
  // next column, taken from Report::Index.
  constexpr wb::CellLayout kLayout = {35, 65, Report::Index(1, 0, 0), Report::Index(0, 1, 0)};
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Cases whose total depends on the order of addition, such as {1e16, 1, -1e16}: in file order
  // the 1 is lost and the total is 0. Also NaN, infinities, overflow to infinity and -0.0; a run
  // starting from +0 ends at +0 when adding -0.0.
  const std::vector<std::vector<double>> cases = {
      {},
      {0.4},
      {0.7, 0.2},
      {0.7, 0.3},
      {-0.9},
      {-3},
      {1},
      {-1},
      {0.9999999999999999},
      {1e16, 1, -1e16},
      {1, 1e16, -1e16},
      {1e16, 1, 1, -1e16},
      {1e16, -1e16, 0.5, 0.5},
      {1e300, 1e300, -1e300, -1e300},
      {1e308, 1e308, -1e308},
      {kNaN},
      {kInf},
      {kInf, -kInf},
      {3e9},
      {-3e9},
      {0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125},
      {7, -2, 400, 12, -417},
      {0x1p51, 0x1p51},
      {0x1p51, 0x1p51, 1, -1},
      {0x1p52, 1, -0x1p52},
      {0x1p53, 1, 1, -0x1p53},
      {-0.0},
  };
  // One set of figures in neighbouring rows of one column. The other is spread over tables, with
  // the last added cell (45,35,65) and cells of tables 46 and 48 that are counted in the total but
  // not added.
  const std::vector<std::vector<std::size_t>> placements = {
      {Report::Index(1, 1, 1), Report::Index(1, 1, 2), Report::Index(1, 1, 3), Report::Index(1, 1, 4),
       Report::Index(1, 1, 5), Report::Index(1, 1, 6), Report::Index(1, 1, 7)},
      {Report::Index(1, 2, 65), Report::Index(3, 7, 1), Report::Index(29, 1, 2), Report::Index(29, 1, 3),
       Report::Index(45, 35, 65), Report::Index(46, 1, 1), Report::Index(48, 35, 65)},
  };
  auto source = std::make_unique<Report>(), accumulator = std::make_unique<Report>();
  for (const auto& values : cases)
    for (const auto& places : placements) {
      source->ZeroAll();
      accumulator->ZeroAll();
      for (std::size_t k = 0; k < values.size(); ++k) (*source)[places[k]] = values[k];
      double inOrder = 0;
      for (int t = 1; t <= 48; ++t)
        for (int c = 1; c <= 35; ++c)
          for (int r = 1; r <= 65; ++r) inOrder += (*source)[Report::Index(t, c, r)];
      SCOPED_TRACE(testing::Message() << values.size() << " figures, first " << (values.empty() ? 0 : values[0])
                                      << ", placed from " << places[0]);
      // Tables 1..45 are added to the accumulator; the total is taken over tables 1..48.
      const double total = wb::AddSourceTables(&(*accumulator)[0], &(*source)[0], kLayout, 1, 45, 1, 48);
      // The bits are compared so that NaN, which never equals itself, and the sign of zero are
      // checked too.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(total), std::bit_cast<std::uint64_t>(inOrder)) << total << " " << inOrder;
      for (std::size_t k = 0; k < values.size(); ++k) {
        const bool added = places[k] <= Report::Index(45, 35, 65);
        const double expected = added ? values[k] : 0;
        if (std::isnan(expected)) {
          EXPECT_TRUE(std::isnan((*accumulator)[places[k]]));
        } else {
          EXPECT_EQ((*accumulator)[places[k]], expected) << k;
        }
      }
    }
}

// The integer form: the sums wrap around and the total is exact, with report-sized
// tables whose columns end in rows outside the groups of four, over the five tables the
// image holds whole.
TEST(AddSourceTables, IntegerCellsGiveTheSumsAndTheExactTotal) {
  using Report = wb::ReportImage<std::int32_t, 33, 53, 12243>;
  // The fifth table's last cell must lie inside the image for the counted range 1..5.
  static_assert(Report::Index(5, 33, 53) < Report::kElements);
  constexpr wb::CellLayout kLayout = {33, 53, Report::Index(1, 0, 0), Report::Index(0, 1, 0)};
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::vector<std::vector<std::int32_t>> cases = {
      {}, {1}, {-1}, {5, -5}, {kMax, 1}, {kMax, kMax, 2}, {kMin, kMin}, {kMin, kMin, 1}, {3, 4, -7, 9},
  };
  const std::vector<std::vector<std::size_t>> placements = {
      {Report::Index(1, 1, 1), Report::Index(1, 1, 2), Report::Index(1, 1, 3), Report::Index(1, 1, 4)},
      {Report::Index(1, 1, 53), Report::Index(2, 33, 52), Report::Index(3, 33, 53), Report::Index(5, 1, 1)},
  };
  auto source = std::make_unique<Report>(), accumulator = std::make_unique<Report>();
  for (const auto& values : cases)
    for (const auto& places : placements) {
      source->ZeroAll();
      accumulator->ZeroAll();
      (*accumulator)[places[0]] = kMax;
      for (std::size_t k = 0; k < values.size(); ++k) (*source)[places[k]] = values[k];
      std::int64_t inOrder = 0;
      for (int t = 1; t <= 5; ++t)
        for (int c = 1; c <= 33; ++c)
          for (int r = 1; r <= 53; ++r) inOrder += (*source)[Report::Index(t, c, r)];
      SCOPED_TRACE(testing::Message() << values.size() << " figures, placed from " << places[0]);
      // Tables 1..3 are added; tables 1..5 are counted in an int64, which cannot wrap for these
      // figures.
      EXPECT_EQ(wb::AddSourceTables(&(*accumulator)[0], &(*source)[0], kLayout, 1, 3, 1, 5), inOrder);
      for (std::size_t k = 0; k < values.size(); ++k) {
        // The expected cell is computed in uint32, whose wraparound is defined, and then converted
        // back.
        const std::uint32_t before = k == 0 ? static_cast<std::uint32_t>(kMax) : 0;
        const bool added = places[k] <= Report::Index(3, 33, 53);
        const auto expected =
            static_cast<std::int32_t>(before + (added ? static_cast<std::uint32_t>(values[k]) : 0));
        EXPECT_EQ((*accumulator)[places[k]], expected) << k;
      }
    }
}

}  // namespace

namespace {

// Everything a run leaves: the folder's files, the list, the host's calls, the beeps
// and both images.
struct Outcome {
  // Files by name with their bytes; the defaulted == compares every member.
  std::map<std::string, std::string> files;
  std::vector<std::string> lines, calls;
  std::vector<Beep> beeps;
  std::vector<std::vector<double>> sourceImages, accumulators;
  bool operator==(const Outcome&) const = default;
};

// Every kind of source, in runs whose last source is read, missing, short and kept:
// the members of the tests above, one after another on the same images.
template <typename Host>
Outcome RunEveryKindOfSource(wb::ReadAhead* readAhead) {
  TempFolder dir;
  Host host(dir);
  wb::ErrorLog log;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  auto source = std::make_unique<Image>(), accumulator = std::make_unique<Image>();
  const auto write = [&](int position, const std::map<std::size_t, double>& cells) {
    Image image;
    for (const auto& [i, v] : cells) image[i] = v;
    ASSERT_TRUE(image.WriteFile(host.DataFile(position)));
  };
  std::map<std::size_t, double> full;
  for (std::size_t i = 0; i < Image::kElements; ++i) full[i] = static_cast<double>(i % 7) + 0.25;
  write(1, full);
  write(3, {{Image::Index(3, 2, 2), 0.4}});
  write(5, {});
  write(6, {{Image::Index(2, 1, 1), -2.25}, {Image::Index(4, 3, 4), 0.5}, {Image::Index(5, 1, 1), 9}});
  write(7, full);
  // Unit 7 is cut to 100 bytes, far inside its first table.
  TempFolder::WriteAll(host.DataFile(7), TempFolder::ReadAll(host.DataFile(7)).substr(0, 100));
  write(11, {{Image::Index(1, 1, 1), 1}});
  write(12, {{Image::Index(1, 1, 1), 2}, {Image::Index(3, 1, 1), 0.5}});
  write(13, {{Image::Index(1, 1, 1), 4}, {Image::Index(5, 3, 4), 8}});

  constexpr wb::UnitRange lastMissing[] = {{1, 2}};
  constexpr wb::UnitRange lastShort[] = {{5, 7}};
  constexpr wb::UnitRange lastKept[] = {{13, 13}, {10, 10}};
  wb::ConsolidationMember missing = kMember;
  missing.sources = lastMissing;
  // SummedTablesOnly keeps the target's other cells from the previous run, so the order of runs
  // matters.
  missing.storage = wb::ResultStorage::SummedTablesOnly;
  wb::ConsolidationMember shortFile = kMember;
  shortFile.sources = lastShort;
  wb::ConsolidationMember kept = kOuter;
  kept.sources = lastKept;
  kept.refusedInRestrictedMode = false;
  Outcome outcome;
  const wb::ConsolidationMember* members[] = {&kMember, &missing, &shortFile, &kept};
  for (const wb::ConsolidationMember* member : members) {
    wb::Consolidation<Image>(kFamily, EmptyTest<Image>(), *source, *accumulator, host, log, beeper, boxes, readAhead)
        .Run(*member);
    // The images are taken after every member, so a difference left by any one run shows.
    outcome.sourceImages.emplace_back(&(*source)[0], &(*source)[0] + Image::kElements);
    outcome.accumulators.emplace_back(&(*accumulator)[0], &(*accumulator)[0] + Image::kElements);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    outcome.files[entry.path().filename().string()] = TempFolder::ReadAll(entry.path());
  for (const auto& line : log.Lines()) outcome.lines.push_back(line.text);
  outcome.calls = host.calls;
  outcome.beeps = beeper.beeps;
  return outcome;
}

TEST(ConsolidationReadAhead, LeavesWhatReadingEachSourceInItsTurnLeaves) {
  // Read-ahead buffers of one image file each.
  wb::ReadAhead readAhead(Image::kBytes);
  const Outcome plain = RunEveryKindOfSource<FakeHost>(nullptr);
  EXPECT_EQ(RunEveryKindOfSource<FakeHost>(&readAhead), plain);
  const std::size_t read = readAhead.FilesRead();
  // kMember reads 5 sources, missing 2, shortFile 3, and kept 2 for kInner and 2 for itself, a
  // missing file included: 14.
  EXPECT_EQ(read, 14u);  // every source of the four runs, once
  // A host that keeps the file just written hands it on: its file is not read again.
  EXPECT_EQ(RunEveryKindOfSource<KeepingHost>(&readAhead), RunEveryKindOfSource<KeepingHost>(nullptr));
  // Unit 10, which kInner has just written, comes from the kept file, so one read fewer.
  EXPECT_EQ(readAhead.FilesRead() - read, 13u);
  // Keeping the written file changes nothing in what the runs leave.
  EXPECT_EQ(RunEveryKindOfSource<KeepingHost>(nullptr), plain);
}

}  // namespace
