/*
 * Exercises ReportBook's saves, loads, grid and image round trips, clearing, grid shaping and its
 * kept-file memory. The fixture builds one book over a temporary folder, a plain grid and a fake
 * beeper, and opens it on table 1 before every test. FileOf, CellInFile and Type let tests check
 * the data file's raw bytes and enter figures the way a user would. CellInFile reads a figure at 8
 * bytes per cell, and Type places data row r on grid row r + 2.
 */
#include "statistics/model/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;

// Two different units, so a test can tell the loaded unit's file from the selected one's.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class ReportBookTest : public ::testing::Test {
 protected:
  static constexpr wb::Date kToday{2026, 10, 13};  // files end in "_sentyabr.stat"

  // Members are built in declaration order, so book must stay declared after dir, grid and beeper,
  // which it is given.
  ReportBookTest() : book(dir.path(), grid, beeper, wb::NumberFormat{'.'}) { book.OpenAt(kCountryLevel, 1, kToday); }

  // Unit's report on screen, table 1 in the grid.
  void Open(int unit) { book.OpenAt(unit, 1, kToday); }

  std::filesystem::path FileOf(int unit) const {
    // The unit number indexes UnitList directly, so it must be a valid index.
    return dir / DataFileName(UnitList[static_cast<std::size_t>(unit)].key, "_sentyabr.stat");
  }
  // Reads the double at byte 8 * Index(t, c, r) in native layout; the file must reach that offset.
  static double CellInFile(const std::filesystem::path& file, int t, int c, int r) {
    const std::string bytes = TempFolder::ReadAll(file);
    double v;
    std::memcpy(&v, bytes.data() + 8 * TervaloImage::Index(t, c, r), 8);
    return v;
  }
  // Types text into data cell (c, r) of the table on screen.
  void Type(int c, int r, const char* text) { grid.SetText(c, r + 2, text); }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
};

// The three save paths under test: the save on switching units, the ordinary save and the save
// that ignores emptiness.
enum class Writer { Switch, Ordinary, Unconditional };

// Reduces each writer to a bool; Switch counts only when its outcome is Written, so Failed and any
// other outcome both give false.
bool RunWriter(ReportBook& book, Writer w) {
  switch (w) {
    case Writer::Switch:
      return book.SavePreviousUnitReport(wb::FailureTold::Silent) == wb::SaveOutcome::Written;
    case Writer::Ordinary:
      return book.SaveUnitReport();
    case Writer::Unconditional:
      return book.SaveSelectedUnitUnconditionally();
  }
  return false;
}

// Which of the three writers writes which unit with which content.
TEST_F(ReportBookTest, SaveTable) {
  // Expected results per writer. Unconditional writes even an empty report and the country level.
  // Ordinary refuses the country level and the comparison slot. Switch writes the comparison slot
  // but not the country level.
  struct Case {
    Writer writer;
    int unit;             // selected and loaded
    const char* typed;    // "" = nothing
    bool written;
    int reportNonEmpty;
  };
  const Case cases[] = {
      {Writer::Switch, kUnitA, "", false, 0},
      {Writer::Switch, kUnitA, "0.7", false, 1},
      {Writer::Switch, kUnitA, "-3", true, 0},
      {Writer::Switch, kUnitA, "12", true, 1},
      {Writer::Switch, kCountryLevel, "12", false, 0},
      {Writer::Switch, kComparisonSlot, "12", true, 1},
      {Writer::Ordinary, kUnitA, "", false, 0},
      {Writer::Ordinary, kUnitA, "0.7", false, 1},
      {Writer::Ordinary, kUnitA, "-3", true, 0},
      {Writer::Ordinary, kUnitA, "12", true, 1},
      {Writer::Ordinary, kCountryLevel, "12", false, 0},
      {Writer::Ordinary, kComparisonSlot, "12", false, 0},
      {Writer::Unconditional, kUnitA, "", true, 0},
      {Writer::Unconditional, kUnitA, "0.7", true, 0},
      {Writer::Unconditional, kCountryLevel, "12", true, 0},
      {Writer::Unconditional, kComparisonSlot, "", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "writer " << static_cast<int>(c.writer) << " unit " << c.unit << " typed '"
                                      << c.typed << "'");
    // Without its file, the exists check reflects only this case's write.
    std::filesystem::remove(FileOf(c.unit));
    book.ClearReport();
    Open(c.unit);
    book.CheckedAsSaved();  // leaving saves nothing
    book.SumCurrentReport();  // of the cleared report: ReportNonEmpty is off
    // Typing "" leaves the cell empty, which ParseCell below turns into the expected image value.
    Type(3, 4, c.typed);
    EXPECT_EQ(RunWriter(book, c.writer), c.written);
    EXPECT_EQ(std::filesystem::exists(FileOf(c.unit)), c.written);
    EXPECT_EQ(book.state().SaveOnExit, c.written ? 1 : 0);
    // Unconditional is not checked against ReportNonEmpty.
    if (c.writer != Writer::Unconditional) {
      EXPECT_EQ(book.state().ReportNonEmpty, c.reportNonEmpty);
    }
    // The grid's figures reach the image whether or not a file was written.
    EXPECT_EQ(book.images().WorkingImage.at(1, 3, 4), wb::ParseCell(c.typed, {'.'}));
    if (c.written) {
      EXPECT_EQ(CellInFile(FileOf(c.unit), 1, 3, 4), wb::ParseCell(c.typed, {'.'}));
    }
  }
  // Every write here targets an existing folder, so none fails and none beeps.
  EXPECT_TRUE(beeper.beeps.empty());
}

TEST_F(ReportBookTest, SwitchSaveWritesTheLoadedUnitNotTheSelectedOne) {
  // Unit A is loaded and then B selected without loading, so the save must go by the loaded unit.
  Open(kUnitA);
  book.SelectUnit(kUnitB);
  Type(1, 1, "4");
  EXPECT_EQ(book.SavePreviousUnitReport(wb::FailureTold::Silent), wb::SaveOutcome::Written);
  EXPECT_TRUE(std::filesystem::exists(FileOf(kUnitA)));
  EXPECT_FALSE(std::filesystem::exists(FileOf(kUnitB)));
}

TEST_F(ReportBookTest, MachineStampAloneMakesAReportNonEmpty) {
  book.SelectUnit(kUnitA);
  // The only figure in the report sits in table 29, cell (1, 2); the sum returns it unchanged.
  book.images().WorkingImage.at(29, 1, 2) = 0x1C;
  EXPECT_EQ(book.SumCurrentReport(), 0x1C);
  EXPECT_TRUE(book.SaveUnitReport());
}

// A NaN makes the total NaN, which truncates to 0: the report is not empty, for the
// saves as for the check.
TEST_F(ReportBookTest, AReportWhoseTotalIsNaNIsNotEmptyAndIsSaved) {
  EXPECT_TRUE(book.CurrentReportEmpty());
  // 0.7 alone sums to 0.7, which truncates to 0, so the report still counts as empty.
  book.images().WorkingImage.at(1, 3, 4) = 0.7;
  EXPECT_TRUE(book.CurrentReportEmpty());  // truncates to 0
  book.images().WorkingImage.at(20, 3, 3) = std::nan("");
  EXPECT_EQ(book.SumCurrentReport(), 0);
  EXPECT_FALSE(book.CurrentReportEmpty());
  book.images().WorkingImage.at(20, 3, 3) = std::numeric_limits<double>::infinity();
  book.images().WorkingImage.at(21, 3, 3) = -std::numeric_limits<double>::infinity();
  // inf + -inf gives NaN, which is likewise not empty.
  EXPECT_FALSE(book.CurrentReportEmpty());  // inf + -inf
  book.images().WorkingImage.at(21, 3, 3) = 0;
  book.images().WorkingImage.at(20, 3, 3) = std::nan("");

  // Both writers save the NaN report; the NaN cell is written to the file as it is, and SaveOnExit
  // becomes 1.
  for (const Writer w : {Writer::Switch, Writer::Ordinary}) {
    SCOPED_TRACE(static_cast<int>(w));
    std::filesystem::remove(FileOf(kUnitA));
    Open(kUnitA);
    book.CheckedAsSaved();  // leaving saves nothing
    Type(1, 1, "7");
    EXPECT_TRUE(RunWriter(book, w));
    EXPECT_EQ(CellInFile(FileOf(kUnitA), 1, 1, 1), 7);
    EXPECT_TRUE(std::isnan(CellInFile(FileOf(kUnitA), 20, 3, 3)));
    EXPECT_EQ(book.state().SaveOnExit, 1);
  }
  Type(1, 1, "8");
  // The save before replacing writes the new figure over the file the loop left.
  EXPECT_TRUE(book.SaveUnitReportBeforeReplacing());
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 1, 1, 1), 8);

  // A write that fails is a failure, not the refusal of an empty report.
  ReportBook elsewhere(dir / "gone", grid, beeper, wb::NumberFormat{'.'});
  elsewhere.OpenAt(kUnitA, 1, kToday);
  elsewhere.images().WorkingImage.at(20, 3, 3) = std::nan("");
  EXPECT_FALSE(elsewhere.SaveUnitReportBeforeReplacing());
  // Exactly one beep, from that single failed write.
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
}

TEST_F(ReportBookTest, FailedWritesBeepExceptOnTheSwitch) {
  const std::filesystem::path missing = dir / "gone";
  ReportBook elsewhere(missing, grid, beeper, wb::NumberFormat{'.'});
  elsewhere.OpenAt(kUnitA, 1, kToday);
  elsewhere.CheckedAsSaved();  // leaving saves nothing
  // Both books share the fixture's grid, so this typing reaches the report of elsewhere.
  Type(1, 1, "4");
  // With FailureTold::Silent the switch save reports Failed without a beep.
  EXPECT_EQ(elsewhere.SavePreviousUnitReport(wb::FailureTold::Silent), wb::SaveOutcome::Failed);
  EXPECT_TRUE(beeper.beeps.empty());
  EXPECT_FALSE(elsewhere.SaveUnitReport());
  EXPECT_FALSE(elsewhere.SaveSelectedUnitUnconditionally());
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}, {300, 300}}));
  // No failed write sets SaveOnExit.
  EXPECT_EQ(elsewhere.state().SaveOnExit, 0);
}

TEST_F(ReportBookTest, LoadShowsTheFileAndAMissingFileIsEmpty) {
  auto image = std::make_unique<TervaloImage>();
  image->at(1, 2, 3) = 17;
  image->at(2, 1, 1) = 2.5;
  (*image)[5] = 99;  // travels with the file
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));

  book.SelectUnit(kUnitA);
  grid.SetCurrentCell(4, 9);
  book.LoadUnitReport();
  // Image cell (1, 2, 3) appears at grid column 2, row 3 + 2.
  EXPECT_EQ(grid.Text(2, 5), "17");
  EXPECT_EQ(grid.Text(1, 3), "");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(4, 9));  // the load does not move it
  EXPECT_EQ(book.images().WorkingImage.at(2, 1, 1), 2.5);
  // The unconditional save must reproduce the loaded file byte for byte, raw element 5 included.
  ASSERT_TRUE(book.SaveSelectedUnitUnconditionally());
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kUnitA)), std::string(reinterpret_cast<const char*>(image->ToBytes().data()),
                                                                TervaloImage::kBytes));

  book.SelectUnit(kUnitB);
  // Unit B has no file, so the load must zero the image rather than keep unit A's figures.
  book.LoadUnitReport();
  EXPECT_EQ(grid.Text(2, 5), "");
  EXPECT_EQ(book.images().WorkingImage[5], 0);  // nothing of unit A remains
  EXPECT_EQ(book.SumCurrentReport(), 0);
}

TEST_F(ReportBookTest, ShortFileFillsAsFarAsItReaches) {
  auto image = std::make_unique<TervaloImage>();
  image->at(1, 1, 1) = 8;
  image->at(40, 1, 1) = 9;
  const auto bytes = image->ToBytes();
  // The file stops where table 20 begins, so table 1's figure is read and table 40 stays 0.
  TempFolder::WriteAll(FileOf(kUnitA),
                       std::string(reinterpret_cast<const char*>(bytes.data()), 8 * TervaloImage::Index(20, 1, 1)));
  book.SelectUnit(kUnitA);
  book.LoadUnitReport();
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 8);
  EXPECT_EQ(book.images().WorkingImage.at(40, 1, 1), 0);
}

TEST_F(ReportBookTest, GridRoundTripAndUnreadableText) {
  book.OpenAt(kCountryLevel, 0, kToday);
  Type(1, 1, "5");
  // The book was opened on table 0 and no view has run, so the grid is not copied into the image.
  book.GridToBlock();  // before the first view nothing is written back
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 0);

  book.ChooseTable(2);
  book.GridHoldsChosenTable();
  // Unreadable text becomes 0, as does an empty cell; grid row 65 + 2 maps back to data row 65.
  Type(1, 1, "abc");
  Type(35, 65, "1.5");
  Type(2, 1, "");
  book.GridToBlock();
  EXPECT_EQ(book.images().WorkingImage.at(2, 1, 1), 0);
  EXPECT_EQ(book.images().WorkingImage.at(2, 35, 65), 1.5);

  book.ChooseTable(2);
  grid.SetText(35, 67, "");
  // BlockToGrid writes 1.5 back to grid row 67 and puts the current cell on the first data cell,
  // (1, 3).
  book.BlockToGrid();
  EXPECT_EQ(grid.Text(35, 67), "1.5");
  EXPECT_EQ(grid.Text(1, 3), "");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
}

TEST_F(ReportBookTest, ClearReportZeroesEveryTable) {
  book.images().WorkingImage.at(48, 35, 65) = 3;
  book.images().WorkingImage.at(1, 1, 1) = 3;
  Type(1, 1, "3");
  book.ClearReport();
  // Sum over tables 1 to 48 is 0 only if the last table's far corner is zeroed too.
  EXPECT_EQ(book.images().WorkingImage.Sum(1, 48), 0);
  EXPECT_EQ(grid.Text(1, 3), "");
}

TEST_F(ReportBookTest, GridShape) {
  // Arguments: column count, row count, width, height and default column width. Header row 2
  // numbers columns 1 to 10, and the fixed row height of 22 is set by the book, not by an
  // argument.
  book.SetGridShape(11, 33, 1350, 630, 68);
  EXPECT_EQ(grid.ColumnCount(), 11);
  EXPECT_EQ(grid.RowCount(), 33);
  EXPECT_EQ(grid.width, 1350);
  EXPECT_EQ(grid.height, 630);
  EXPECT_EQ(grid.defaultColumnWidth, 68);
  EXPECT_EQ(grid.Text(1, 2), "1");
  EXPECT_EQ(grid.Text(10, 2), "10");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(1, 3));
  EXPECT_EQ(grid.fixedRowHeight, 22);
  EXPECT_EQ(book.state().ShownColumnCount, 11);
  EXPECT_EQ(book.state().ShownRowCount, 33);
}

}  // namespace
}  // namespace tervalo

namespace tervalo {
namespace {

// A file a command has just written is loaded from memory, and a save of the same
// figures into it leaves it alone; other figures are written and the memory let go.
TEST_F(ReportBookTest, AKeptFileIsLoadedFromMemoryAndOnlyOtherFiguresAreWritten) {
  auto onDisk = std::make_unique<TervaloImage>();
  onDisk->at(1, 1, 1) = 7;
  ASSERT_TRUE(onDisk->WriteFile(FileOf(kUnitA)));
  auto kept = std::make_unique<TervaloImage>();
  // The disk holds 7 and memory holds 9, so the loaded value shows which source was read.
  kept->at(1, 1, 1) = 9;  // differs from the disk only to show where loads come from
  book.keptFile().Keep(FileOf(kUnitA), kept->Bytes());

  book.SelectUnit(kUnitA);
  book.LoadUnitReport();
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 9);
  EXPECT_EQ(grid.Text(1, 3), "9");
  EXPECT_TRUE(book.SaveUnitReport());
  // The figures match the kept copy, so the file keeps 7 while SaveOnExit is still set.
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 1, 1, 1), 7);  // the same figures: not written again
  EXPECT_EQ(book.state().SaveOnExit, 1);

  Type(1, 1, "8");
  EXPECT_TRUE(book.SaveUnitReport());
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 1, 1, 1), 8);
  // Writing different figures drops the kept copy for that file.
  EXPECT_FALSE(book.keptFile().Holds(FileOf(kUnitA)));
}

}  // namespace
}  // namespace tervalo
