/*
 * Exercises ReportBook against files in a temporary folder: which of its three save paths writes
 * which unit, how failed writes beep, how totals and emptiness are computed over the image's
 * blocks, how committed grid text becomes whole numbers, how files load, and how data file names
 * are formed and recognised. CellInFile reads figures straight from their byte offsets, so the
 * tests pin the file layout of seven blocks of 1749 32-bit values, 48972 bytes in all. The fixture
 * opens the country level on block 1 and types into the grid it shares with the book.
 */
#include "complaints/model/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "complaints/model/data_files.h"
#include "complaints/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cell_number.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

// Two distinct unit indices whose files the tests create and inspect.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class ReportBookTest : public ::testing::Test {
 protected:
  static constexpr wb::Date kToday{2026, 3, 13};

  // The book is built over dir, grid and beeper, which is why those members are declared before
  // it.
  ReportBookTest() : book(dir.path(), grid, beeper) { book.OpenAt(kCountryLevel, 1, kToday); }

  std::filesystem::path FileOf(int unit) const {
    return dir / (std::string(UnitList[static_cast<std::size_t>(unit)].key) + "_brannoc.dat");
  }
  // A file of any other length yields -12345, a value no test stores. Otherwise the figure is read
  // in host byte order from offset 4 * (b * 1749 + c * 53 + r); for example, (1, 3, 4) sits at 4 *
  // 1912 = 7648.
  static std::int32_t CellInFile(const std::filesystem::path& file, int b, int c, int r) {
    const std::string bytes = TempFolder::ReadAll(file);
    if (bytes.size() != 48972) return -12345;
    std::int32_t v;
    std::memcpy(&v, bytes.data() + 4 * (b * 1749 + c * 53 + r), 4);
    return v;
  }
  // Types text into data cell (c, r) of the form on screen.
  void Type(int c, int r, const char* text) { grid.SetText(c, r + 2, text); }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book;
};

enum class Writer { Switch, Ordinary, Unconditional };

// Reduces each path to whether a file was written: the switch's Written outcome, or the bool the
// other two return.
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

// Which of the three writers writes which unit: the switch never the country level,
// the ordinary save every unit, the final save even an empty report.
TEST_F(ReportBookTest, SaveTable) {
  struct Case {
    Writer writer;
    int unit;           // selected and loaded
    const char* cell1;  // typed into (3, 4) and (5, 6)
    const char* cell2;
    bool written;
  };
  // "5" and "-5" add up to zero, so the switch and the ordinary save treat that report as empty
  // while the unconditional save writes it. The switch alone skips the country level, yet it
  // writes the comparison slot.
  const Case cases[] = {
      {Writer::Switch, kUnitA, "", "", false},
      {Writer::Switch, kUnitA, "5", "-5", false},
      {Writer::Switch, kUnitA, "-7", "", true},
      {Writer::Switch, kUnitA, "12", "", true},
      {Writer::Switch, kCountryLevel, "12", "", false},
      {Writer::Switch, kComparisonSlot, "12", "", true},
      {Writer::Ordinary, kUnitA, "", "", false},
      {Writer::Ordinary, kUnitA, "5", "-5", false},
      {Writer::Ordinary, kUnitA, "-7", "", true},
      {Writer::Ordinary, kCountryLevel, "12", "", true},
      {Writer::Ordinary, kComparisonSlot, "12", "", true},
      {Writer::Unconditional, kUnitA, "", "", true},
      {Writer::Unconditional, kUnitA, "5", "-5", true},
      {Writer::Unconditional, kCountryLevel, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "writer " << static_cast<int>(c.writer) << " unit " << c.unit << " typed '"
                                      << c.cell1 << "' '" << c.cell2 << "'");
    // Each case starts without the unit's file and with a cleared report, so the file's existence
    // afterwards shows what this writer alone did.
    std::filesystem::remove(FileOf(c.unit));
    book.ClearReport();
    book.OpenAt(c.unit, 1, kToday);
    Type(3, 4, c.cell1);
    Type(5, 6, c.cell2);
    EXPECT_EQ(RunWriter(book, c.writer), c.written);
    EXPECT_EQ(std::filesystem::exists(FileOf(c.unit)), c.written);
    // The grid's figures reach the image whether or not a file was written.
    EXPECT_EQ(book.images().WorkingImage.at(1, 3, 4), wb::ParseWholeCell(c.cell1));
    if (c.written) {
      EXPECT_EQ(CellInFile(FileOf(c.unit), 1, 3, 4), wb::ParseWholeCell(c.cell1));
      EXPECT_EQ(CellInFile(FileOf(c.unit), 1, 5, 6), wb::ParseWholeCell(c.cell2));
    }
  }
  // No case beeps: a skipped write is silent.
  EXPECT_TRUE(beeper.beeps.empty());
}

// The switch writes the loaded unit A, not the selected B, and puts the figure into block 2, the
// table chosen last; block 1 of the file keeps zero.
TEST_F(ReportBookTest, SwitchSaveWritesTheLoadedUnitIntoTheFormChosenLast) {
  book.OpenAt(kUnitA, 1, kToday);
  book.SelectUnit(kUnitB);
  book.ChooseTable(2);
  Type(1, 45, "4");
  EXPECT_EQ(book.SavePreviousUnitReport(wb::FailureTold::Silent), wb::SaveOutcome::Written);
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 2, 1, 45), 4);
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 1, 1, 45), 0);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kUnitB)));
}

TEST_F(ReportBookTest, FailedWritesBeepExceptOnTheSwitch) {
  // The book's folder does not exist, so every write fails. The silent switch reports Failed
  // without beeping, and the other two saves beep once each with (300, 300).
  ReportBook elsewhere(dir / "gone", grid, beeper);
  elsewhere.OpenAt(kUnitA, 1, kToday);
  Type(1, 1, "4");
  EXPECT_EQ(elsewhere.SavePreviousUnitReport(wb::FailureTold::Silent), wb::SaveOutcome::Failed);
  EXPECT_TRUE(beeper.beeps.empty());
  EXPECT_FALSE(elsewhere.SaveUnitReport());
  EXPECT_FALSE(elsewhere.SaveSelectedUnitUnconditionally());
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}, {300, 300}}));
}

// Only blocks 1 to 5 count, so index 1, which lies in block 0, and block 6 are left out: 2 + 1
// gives 3.
TEST_F(ReportBookTest, TotalsCoverBlocksOneToFiveAndKeepTheLow32Bits) {
  BrannocImage& image = book.images().WorkingImage;
  image.at(5, 33, 53) = 2;
  image.at(3, 1, 1) = 1;
  image[1] = 100;                      // outside every block
  image.at(6, 1, 1) = 100;             // beyond block 5
  EXPECT_EQ(book.SumCurrentReport(), 3);
  // 2 * (2^31 - 1) + 3 = 2^32 + 1, whose low 32 bits give the 1 below.
  image.at(1, 1, 1) = std::numeric_limits<std::int32_t>::max();
  image.at(1, 1, 2) = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(book.SumCurrentReport(), 1);  // 2^32 + 1 keeps its low 32 bits
  // Clearing leaves index 1 at 100, outside the blocks it clears.
  book.ClearReport();
  EXPECT_EQ(book.SumCurrentReport(), 0);
  EXPECT_EQ(image[1], 100);
}

// A report is empty when its exact total is 0: a total whose low 32 bits alone are 0
// holds figures, and the saves write them.
TEST_F(ReportBookTest, AReportWhoseTotalWrapsToZeroIsNotEmptyAndIsSaved) {
  EXPECT_TRUE(book.CurrentReportEmpty());
  BrannocImage& image = book.images().WorkingImage;  // blocks 2 and 3: form 1 is on screen
  image.at(2, 1, 1) = 5;
  image.at(3, 1, 1) = -5;
  EXPECT_TRUE(book.CurrentReportEmpty());  // adds up to 0
  image.at(2, 1, 1) = std::numeric_limits<std::int32_t>::max();
  image.at(2, 1, 2) = std::numeric_limits<std::int32_t>::max();
  // 2 * (2^31 - 1) + 2 = 2^32, whose low 32 bits are 0 although the exact total is not.
  image.at(3, 1, 1) = 2;  // 2^32
  ASSERT_EQ(book.SumCurrentReport(), 0);
  EXPECT_FALSE(book.CurrentReportEmpty());

  // The image set above survives OpenAt here, as the 2 read back from the final file shows, and
  // each of the three saves writes it.
  book.OpenAt(kUnitA, 1, kToday);
  EXPECT_TRUE(book.SaveUnitReport());
  std::filesystem::remove(FileOf(kUnitA));
  EXPECT_EQ(book.SavePreviousUnitReport(wb::FailureTold::Silent), wb::SaveOutcome::Written);
  std::filesystem::remove(FileOf(kUnitA));
  EXPECT_TRUE(book.SaveUnitReportBeforeReplacing());
  EXPECT_EQ(CellInFile(FileOf(kUnitA), 3, 1, 1), 2);
}

TEST_F(ReportBookTest, CommittedTextIsAWholeNumberOrZero) {
  struct Case {
    const char* text;
    std::int32_t stored;
  };
  // Anything but a whole number within 32 bits stores 0; 2147483648 is one above the largest
  // int32.
  const Case cases[] = {{"-7", -7}, {"1.5", 0}, {"abc", 0}, {"X", 0}, {"2147483648", 0}, {"", 0}, {"41", 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Data cell (33, 53), at grid row 55, is the last data cell of block 1.
    Type(33, 53, c.text);
    book.GridToBlock();
    EXPECT_EQ(book.images().WorkingImage.at(1, 33, 53), c.stored);
  }
  book.OpenAt(kCountryLevel, 0, kToday);
  Type(2, 2, "5");
  book.GridToBlock();  // before the first view nothing is written back
  EXPECT_EQ(book.images().WorkingImage.at(1, 2, 2), 0);
}

TEST_F(ReportBookTest, LoadShowsTheFileAndAMissingOrShortFileIsEmptyBeyondIt) {
  // Index 5 lies outside every block, yet it is written, read and written back with the file.
  auto image = std::make_unique<BrannocImage>();
  image->at(1, 2, 3) = 17;
  image->at(1, 4, 1) = -3;
  image->at(2, 1, 1) = 9;
  (*image)[5] = 99;  // travels with the file
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));

  book.SelectUnit(kUnitA);
  grid.SetCurrentCell(4, 9);
  book.LoadUnitReport();
  // Data row r appears at grid row r + 2, so (2, 3) shows at (2, 5) and (4, 1) at (4, 3).
  EXPECT_EQ(grid.Text(2, 5), "17");
  EXPECT_EQ(grid.Text(4, 3), "-3");
  EXPECT_EQ(grid.Text(1, 3), "");
  EXPECT_EQ(grid.CurrentCell(), std::make_pair(4, 9));  // the load does not move it
  ASSERT_TRUE(book.SaveSelectedUnitUnconditionally());
  // An unconditional save after the load rewrites the file byte for byte, index 5 included.
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kUnitA)),
            std::string(reinterpret_cast<const char*>(image->ToBytes().data()), BrannocImage::kBytes));

  // A file that ends inside block 2: block 1 is read, the rest stays zero.
  const auto bytes = image->ToBytes();
  // 4 * 2 * 1749 = 13992 bytes cover only blocks 0 and 1, so block 1 loads and block 2 stays zero.
  TempFolder::WriteAll(FileOf(kUnitB), std::string(reinterpret_cast<const char*>(bytes.data()), 4 * 2 * 1749));
  book.SelectUnit(kUnitB);
  book.LoadUnitReport();
  EXPECT_EQ(book.images().WorkingImage.at(1, 2, 3), 17);
  EXPECT_EQ(book.images().WorkingImage.at(2, 1, 1), 0);

  book.SelectUnit(kUnitA + 1);  // no file
  book.LoadUnitReport();
  EXPECT_EQ(grid.Text(2, 5), "");
  // Loading a missing file zeroes the whole image, index 5 included, not only the shown cells.
  EXPECT_EQ(book.images().WorkingImage[5], 0);  // nothing of unit A remains
  EXPECT_EQ(book.SumCurrentReport(), 0);
}

TEST_F(ReportBookTest, OneFileNameInEveryMonth) {
  // The month does not enter the name, so every month gives the same file.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(DataFileName("mugayise", m), "mugayise_brannoc.dat") << m;
  book.TakeTodayFrom(testing_fakes::FakeClock({2026, 4, 13}));
  EXPECT_EQ(book.UnitFile(kComparisonSlot), dir / "mugayise_brannoc.dat");
  EXPECT_EQ(book.UnitFile(kCountryLevel), dir / "KSRES_brannoc.dat");
  // Names of the form key plus "_brannoc.dat" are accepted for the keys shown. Another ending, a
  // suffix after ".dat", the key "nobody" and an empty key are refused.
  EXPECT_TRUE(IsDataFileName("KSRES_brannoc.dat"));
  EXPECT_TRUE(IsDataFileName("mugayise_brannoc.dat"));
  EXPECT_FALSE(IsDataFileName("KSRES_mart.stat"));
  EXPECT_FALSE(IsDataFileName("KSRES_brannoc.dat.old"));
  EXPECT_FALSE(IsDataFileName("nobody_brannoc.dat"));
  EXPECT_FALSE(IsDataFileName("_brannoc.dat"));
}

}  // namespace
}  // namespace brannoc
