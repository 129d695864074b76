// The three consolidations: which sources reach which file, what the error window
// lists, the beeps, and what the working image and the selector show afterwards.
#include "complaints/model/consolidations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "complaints/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/report_grid.h"

namespace brannoc {
namespace {

using testing_fakes::Beep;
using testing_fakes::TempFolder;

// The texts of the error window, as the users know them.
constexpr std::string_view kCentralApparatusHeading =
    "    Мяркязи апарат цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ";
constexpr std::string_view kCountryHeading = "    Ъямлямядя тапылмайан прокурорлугларын сийащысы  ";
constexpr std::string_view kEmptyMark = "                          Б о ш д у р ";
constexpr std::string_view kEmptyMarkForm1 = "Бошдур";

// The window's side, recorded.
class TestHost : public BookConsolidationHost {
 public:
  explicit TestHost(ReportBook& book) : BookConsolidationHost(book) {
    book.SetSelectorView([this](int item) { calls.push_back("item " + std::to_string(item)); });
  }
  void ShowErrorWindow(bool takeFocus) override { calls.push_back(takeFocus ? "window+focus" : "window"); }
  void ShowProgress(int minimum, int maximum) override {
    calls.push_back("progress " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }
  void SourceStarting(int position) override { sources.push_back(position); }

  std::vector<std::string> calls;
  std::vector<int> sources;

 protected:
  void HideProgress() override { calls.push_back("hide progress"); }
  void FocusErrorWindow() override { calls.push_back("focus"); }
};

std::vector<int> Positions(int first, int last) {
  std::vector<int> positions(static_cast<std::size_t>(last - first + 1));
  std::iota(positions.begin(), positions.end(), first);
  return positions;
}

class ConsolidationsTest : public ::testing::Test {
 protected:
  ConsolidationsTest() : book(dir.path(), grid, beeper), host(book) {
    book.OpenAt(kCountryLevel, 1, {2026, 3, 13});
  }

  std::filesystem::path FileAt(int position) const {
    return dir / (std::string(ConsolidationUnitList()[static_cast<std::size_t>(position)].key) + "_brannoc.dat");
  }
  std::string NameAt(int position) const {
    return std::string(ConsolidationUnitList()[static_cast<std::size_t>(position)].name);
  }
  // A source file whose figures tell where they came from: its position in block 1
  // (form 1, column 2, row 3), 1 in blocks 2 and 3 and in blocks 4 and 5, which no
  // consolidation adds.
  void WriteSource(int position) const {
    auto image = std::make_unique<BrannocImage>();
    image->at(1, 2, 3) = position;
    image->at(2, 7, 45) = 1;
    image->at(3, 33, 53) = 1;
    image->at(4, 1, 1) = 1;
    image->at(5, 2, 2) = 1;
    ASSERT_TRUE(image->WriteFile(FileAt(position)));
  }
  std::unique_ptr<BrannocImage> ReadAt(int position) const {
    auto image = std::make_unique<BrannocImage>();
    EXPECT_TRUE(image->ReadFile(FileAt(position)));
    return image;
  }
  void Run(const wb::ConsolidationMember& member) { RunConsolidation(member, book, host, log, beeper, boxes); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const wb::ErrorLine& line : log.Lines()) texts.push_back(line.text);
    return texts;
  }
  // The accumulator is zero again, and so are the blocks of the source image that
  // the run added.
  bool WorkImagesZero(int lastBlock) {
    ReportImages& images = book.images();
    return images.Accumulator.Sum(1, kImageBlocks) == 0 && images.SourceImage.Sum(1, lastBlock) == 0;
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  ReportBook book;
  TestHost host;
  wb::ErrorLog log;
};

TEST_F(ConsolidationsTest, TheCentralApparatusAddsBlocksOneToThreeOfItsDepartments) {
  int sum = 0;
  for (const int p : Positions(83, 102)) {
    if (p == 85 || p == 90) continue;  // missing
    WriteSource(p);
    sum += p;
  }
  // An empty department: its cells cancel over blocks 1..5, and are added all the same.
  auto empty = std::make_unique<BrannocImage>();
  empty->at(1, 2, 3) = 5;
  empty->at(4, 1, 1) = -5;
  ASSERT_TRUE(empty->WriteFile(FileAt(95)));
  sum += 5 - 95;
  book.OpenAt(30, 1, book.state().Today);
  ASSERT_TRUE(book.state().RestrictedMode);  // no consolidation is refused

  Run(kCentralApparatusConsolidation);

  EXPECT_EQ(Texts(), (std::vector<std::string>{" ", std::string(kCentralApparatusHeading), " ", NameAt(85), NameAt(90),
                                               NameAt(95), std::string(kEmptyMark)}));
  EXPECT_EQ(log.Lines().back().colour, wb::LineColour::Green);
  EXPECT_EQ(log.FontSize(), 16);
  EXPECT_EQ(beeper.beeps, (std::vector<Beep>{{700, 700}}));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"window", "item 1", "focus"}));
  EXPECT_EQ(host.sources, Positions(83, 102));

  const auto result = ReadAt(1);
  EXPECT_EQ(result->at(1, 2, 3), sum);
  EXPECT_EQ(result->at(2, 7, 45), 17);
  EXPECT_EQ(result->at(3, 33, 53), 17);
  EXPECT_EQ(result->Sum(4, 5), 0);
  // The central apparatus is selected and shown, without an owner.
  EXPECT_EQ(book.state().SelectedUnit, kCentralApparatus);
  EXPECT_EQ(book.state().LoadedUnit, 0);
  EXPECT_EQ(book.images().WorkingImage.at(1, 2, 3), sum);
  EXPECT_EQ(grid.Text(2, 5), std::to_string(sum));
  EXPECT_TRUE(WorkImagesZero(3));

  // A second run gives the same file.
  const std::string first = TempFolder::ReadAll(FileAt(1));
  Run(kCentralApparatusConsolidation);
  EXPECT_EQ(TempFolder::ReadAll(FileAt(1)), first);
}

// A department is listed as empty, with its tone, exactly when the saves, the sends
// and the check call its report empty: on its exact total, not on the low 32 bits.
TEST_F(ConsolidationsTest, ASourceIsEmptyExactlyWhenItsReportIsEmptyToTheSavesAndTheCheck) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Figure {
    int block, column, row;
    std::int32_t value;
  };
  struct Case {
    const char* name;
    std::vector<Figure> figures;
    bool empty;
  };
  const Case cases[] = {
      {"nothing", {}, true},
      {"cancelling over blocks 1 to 5", {{1, 2, 3, 5}, {4, 1, 1, -5}}, true},
      {"2^32", {{1, 1, 1, kMax}, {1, 1, 2, kMax}, {2, 1, 1, 2}}, false},
      {"-2^32", {{1, 1, 1, kMin}, {3, 33, 53, kMin}}, false},
      {"in a block not summed", {{5, 1, 1, 1}}, false},
      {"ordinary", {{1, 2, 3, 7}}, false},
  };
  wb::PlainGrid judgeGrid;
  ReportBook judge(dir.path(), judgeGrid, beeper);
  std::vector<std::string> lines = {" ", std::string(kCentralApparatusHeading), " "};
  std::vector<Beep> beeps;
  // The cases in the first departments, ordinary reports in the others.
  for (const int position : Positions(83, 102)) {
    const std::size_t k = static_cast<std::size_t>(position - 83);
    if (k < std::size(cases)) {
      auto image = std::make_unique<BrannocImage>();
      for (const Figure& f : cases[k].figures) image->at(f.block, f.column, f.row) = f.value;
      ASSERT_TRUE(image->WriteFile(FileAt(position)));
    } else {
      WriteSource(position);
    }
    ASSERT_TRUE(judge.images().WorkingImage.ReadFile(FileAt(position)));
    const bool empty = judge.CurrentReportEmpty();
    if (k < std::size(cases)) {
      EXPECT_EQ(empty, cases[k].empty) << cases[k].name;
    }
    if (empty) {
      lines.push_back(NameAt(position));
      lines.emplace_back(kEmptyMark);
      beeps.push_back({700, 700});
    }
  }

  Run(kCentralApparatusConsolidation);

  EXPECT_EQ(Texts(), lines);
  EXPECT_EQ(beeper.beeps, beeps);
}

TEST_F(ConsolidationsTest, TheCountryLevelRebuildsTheCentralApparatusAndAddsTheTransportPolice) {
  for (const int p : Positions(1, 106))
    if (p != 70) WriteSource(p);  // the last district or city office is missing
  WriteSource(0);                 // replaced whole
  int sum = 0;
  for (const int p : Positions(83, 102)) sum += p;  // the central apparatus as rebuilt
  for (const int p : Positions(2, 69)) sum += p;    // the transport police (5) included

  Run(kCountryConsolidation);

  // Only the country level's list remains.
  EXPECT_EQ(Texts(), (std::vector<std::string>{" ", std::string(kCountryHeading), " ", NameAt(70)}));
  EXPECT_EQ(log.FontSize(), 12);
  EXPECT_EQ(log.Lines().back().colour, wb::LineColour::Green);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"window", "item 1", "focus", "window", "item 0", "progress 5..153",
                                                  "hide progress"}));
  std::vector<int> sources = Positions(83, 102);
  for (const int p : Positions(1, 70)) sources.push_back(p);
  EXPECT_EQ(host.sources, sources);
  EXPECT_TRUE(beeper.beeps.empty());

  const auto result = ReadAt(0);
  EXPECT_EQ(result->at(1, 2, 3), sum);
  EXPECT_EQ(result->at(2, 7, 45), 20 + 68);  // the central apparatus counts its 20 departments
  EXPECT_EQ(ReadAt(1)->at(2, 7, 45), 20);
  EXPECT_EQ(result->Sum(4, 5), 0);
  EXPECT_EQ(book.state().SelectedUnit, kCountryLevel);
  EXPECT_EQ(book.state().LoadedUnit, 0);
  EXPECT_TRUE(WorkImagesZero(3));
}

// The grid, filled once at the end of a command, shows what a fresh load of the
// consolidated unit's file shows, in the block on screen.
TEST_F(ConsolidationsTest, TheGridShowsTheConsolidatedUnitAsItsFileLoads) {
  struct Case {
    const wb::ConsolidationMember* member;
    int target;
    int block;
  };
  for (const Case& c : {Case{&kCentralApparatusConsolidation, 1, 1}, Case{&kCountryConsolidation, 0, 2},
                        Case{&kCountryForm1Consolidation, 0, 3}}) {
    for (const int p : Positions(0, 102)) WriteSource(p);
    book.OpenAt(kUnitCount - 1, c.block, book.state().Today);
    grid.SetText(1, 3, "5");
    Run(*c.member);

    wb::PlainGrid fresh;
    ReportBook loaded(dir.path(), fresh, beeper);
    loaded.OpenAt(book.state().SelectedUnit, book.state().CurrentTable, book.state().Today);
    loaded.LoadUnitReport();
    for (int col = 1; col <= BrannocImage::kColumns; ++col)
      for (int row = 1; row <= BrannocImage::kRows; ++row)
        ASSERT_EQ(grid.Text(col, wb::GridRowOf(row)), fresh.Text(col, wb::GridRowOf(row)))
            << c.target << " " << col << " " << row;
    EXPECT_NE(loaded.images().WorkingImage.Sum(c.block, c.block), 0) << c.target;
  }
}

TEST_F(ConsolidationsTest, TheCountryLevelsForm1KeepsTheOtherBlocksOfItsFile) {
  for (const int p : Positions(1, 70)) WriteSource(p);
  auto zero = std::make_unique<BrannocImage>();
  ASSERT_TRUE(zero->WriteFile(FileAt(7)));  // empty
  auto country = std::make_unique<BrannocImage>();
  country->at(1, 1, 1) = 99;  // replaced by the new form 1
  country->at(2, 1, 1) = 77;
  country->at(3, 1, 1) = 88;
  country->at(5, 1, 1) = 66;
  ASSERT_TRUE(country->WriteFile(FileAt(0)));
  int sum = 0;
  for (const int p : Positions(1, 69)) sum += p == 7 ? 0 : p;

  Run(kCountryForm1Consolidation);

  EXPECT_EQ(Texts(), (std::vector<std::string>{" ", std::string(kCountryHeading), " ", NameAt(7),
                                               std::string(kEmptyMarkForm1), " "}));
  EXPECT_EQ(log.Lines().back().colour, wb::LineColour::Red);
  EXPECT_EQ(log.FontSize(), 12);
  EXPECT_EQ(beeper.beeps, (std::vector<Beep>{{700, 300}}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"window", "item 0"}));
  EXPECT_EQ(host.sources, Positions(1, 69));

  const auto result = ReadAt(0);
  EXPECT_EQ(result->at(1, 2, 3), sum);
  EXPECT_EQ(result->at(1, 1, 1), 0);
  EXPECT_EQ(result->at(2, 1, 1), 77);
  EXPECT_EQ(result->at(2, 7, 45), 0);
  EXPECT_EQ(result->at(3, 1, 1), 88);
  EXPECT_EQ(result->at(5, 1, 1), 66);
  EXPECT_TRUE(WorkImagesZero(1));
}

TEST_F(ConsolidationsTest, AShortSourceAddsNothingOfTheSourceBeforeIt) {
  auto full = std::make_unique<BrannocImage>();
  full->at(2, 33, 53) = 5;  // the last cell of block 2
  ASSERT_TRUE(full->WriteFile(FileAt(83)));
  TempFolder::WriteAll(FileAt(84), std::string(100, '\0'));

  Run(kCentralApparatusConsolidation);

  EXPECT_EQ(ReadAt(1)->at(2, 33, 53), 5);
  EXPECT_EQ(Texts()[3], NameAt(84));  // the short file is an empty source
  EXPECT_EQ(Texts()[4], kEmptyMark);
}

TEST_F(ConsolidationsTest, AFailedSaveOfTheSelectedUnitStopsTheRunWithItsFiguresKept) {
  constexpr int kUnit = 12;
  book.OpenAt(kUnit, 1, book.state().Today);
  // The selected unit's file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directory(book.UnitFile(kUnit));
  WriteSource(83);
  const wb::ConsolidationMember* members[] = {&kCentralApparatusConsolidation, &kCountryConsolidation,
                                              &kCountryForm1Consolidation};
  for (const wb::ConsolidationMember* member : members) {
    SCOPED_TRACE(member->targetItem);
    beeper.beeps.clear();
    grid.SetText(1, 3, "5");

    Run(*member);

    EXPECT_EQ(beeper.beeps, (std::vector<Beep>{{300, 300}}));
    EXPECT_EQ(grid.Text(1, 3), "5");
    EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 5);
    EXPECT_FALSE(std::filesystem::exists(FileAt(1)));
    EXPECT_FALSE(std::filesystem::exists(FileAt(0)));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.sources.empty());
    EXPECT_EQ(book.state().SelectedUnit, kUnit);
    EXPECT_EQ(book.state().LoadedUnit, kUnit);
  }
}

}  // namespace
}  // namespace brannoc
