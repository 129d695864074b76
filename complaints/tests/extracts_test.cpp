// The form export, the special extract of the picked cells and the blank-form
// addresses, checked on the bytes of the documents.
#include "complaints/model/extracts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "complaints/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/report_grid.h"

namespace brannoc {
namespace {

using testing::ElementsAre;
using testing_fakes::TempFolder;

// Splits text at each CRLF pair and returns the pieces without their line ends. When bytes follow
// the last CRLF the check below fails the test, though the lines are still returned: "a\r\nb\r\n"
// gives {"a", "b"}, while "a\r\nb" gives {"a"} and a failure. Empty text gives no lines and
// passes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Resuming two bytes past each found end skips the CR and LF themselves, and leaves start at the
  // text's size when the text closes with a line end.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// A zero or negative count gives an empty string.
std::string Repeat(const std::string& field, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += field;
  return out;
}

// Each line holds one field per grid column after column 0: a figure right-aligned to two
// characters and followed by '|'. Zero is written as two blanks, and a wider figure such as 1234
// is kept whole. The 15-column shape thus gives 14 fields, and 11 rows give 10 lines, entry k
// holding data row k + 1.
TEST(FormExportTest, EveryGridRowButTheHeadersGivesALineOfEveryDataColumn) {
  auto image = std::make_unique<BrannocImage>();
  image->at(1, 3, 2) = 7;
  image->at(1, 14, 8) = 1234;
  image->at(1, 1, 1) = -3;
  image->at(1, 1, 9) = 5;  // below the form: read all the same
  image->at(2, 7, 45) = 12;

  const std::vector<std::string> form1 = Lines(ComposeFormExport(*image, 1, 15, 11).Bytes());
  ASSERT_EQ(form1.size(), 10u);
  EXPECT_EQ(form1[0], "-3|" + Repeat("  |", 13));
  EXPECT_EQ(form1[1], "  |  | 7|" + Repeat("  |", 11));
  EXPECT_EQ(form1[7], Repeat("  |", 13) + "1234|");
  EXPECT_EQ(form1[8], " 5|" + Repeat("  |", 13));
  EXPECT_EQ(form1[9], Repeat("  |", 14));

  // Block 2 in its 8-by-48 shape gives 47 lines of 7 fields each, and cell (2, 7, 45) fills the
  // last field of entry 44.
  const std::vector<std::string> form2 = Lines(ComposeFormExport(*image, 2, 8, 48).Bytes());
  ASSERT_EQ(form2.size(), 47u);
  // No figure here is wider than two characters, so every line is exactly 7 fields of 3 bytes.
  for (const std::string& line : form2) EXPECT_EQ(line.size(), 7u * 3u) << line;
  EXPECT_EQ(form2[44], Repeat("  |", 6) + "12|");
}

// The book is built from dir, grid and beeper, so those members must stay declared before it. The
// fixture opens unit kUnitA on block 1 and gives the book form 1's 15-by-11 shape; from then on,
// text set on grid is what the commands read.
class ExtractCommandsTest : public ::testing::Test {
 protected:
  ExtractCommandsTest() : book(dir.path(), grid, beeper) {
    book.OpenAt(kUnitA, 1, {2026, 3, 13});
    book.SetGridShape(15, 11, grid.width, grid.height, grid.defaultColumnWidth);
  }

  // The file of consolidation pair k.
  std::filesystem::path PairFile(int k) const {
    // k indexes ConsolidationUnitList with no bounds check, so it must lie inside that list.
    return dir / (std::string(ConsolidationUnitList()[static_cast<std::size_t>(k)].key) + "_brannoc.dat");
  }
  static std::string PairName(int k) {
    // Names are compared as CP1251 bytes because the document lines are checked byte for byte.
    return wb::cp1251::Encode(ConsolidationUnitList()[static_cast<std::size_t>(k)].name);
  }
  // The file holds a fresh image with this one figure and zero elsewhere. An ASSERT failure here
  // ends only this helper, not the calling test.
  void WritePair(int k, int b, int c, int r, std::int32_t value) const {
    auto image = std::make_unique<BrannocImage>();
    image->at(b, c, r) = value;
    ASSERT_TRUE(image->WriteFile(PairFile(k)));
  }
  std::vector<std::string> SpecialExtract() {
    RunSpecialExtract(book, picks, ender);
    return Lines(TempFolder::ReadAll(dir / "Xususi chxarish.doc"));
  }

  // Tests reach this unit's file and its extract line through index kUnitA + 1.
  static constexpr int kUnitA = 10;  // pair 11
  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeProcessEnder ender;
  ReportBook book;
  // Each test adds its picks as {block, row, column}, matching the figures WritePair places.
  wb::SelectedCellList picks;
};

TEST_F(ExtractCommandsTest, TheFormExportSavesTheUnitAndWritesWhatTheGridHolds) {
  grid.SetText(2, 4, "41");  // data cell (2, 2) of form 1, not yet in the image
  // The export first commits the grid into the image and saves the unit, as the file read below
  // confirms, and only then writes the document.
  RunFormExport(book, ender);
  EXPECT_TRUE(ender.codes.empty());
  const std::vector<std::string> lines = Lines(TempFolder::ReadAll(dir / "eksport.doc"));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "  |41|" + Repeat("  |", 12));
  auto saved = std::make_unique<BrannocImage>();
  ASSERT_TRUE(saved->ReadFile(PairFile(kUnitA + 1)));
  EXPECT_EQ(saved->at(1, 2, 2), 41);

  // A document that cannot be created ends the program.
  std::filesystem::remove(dir / "eksport.doc");
  // A folder at the document's path makes its creation fail, which ends the program with code -1.
  std::filesystem::create_directory(dir / "eksport.doc");
  RunFormExport(book, ender);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
}

// Each pair's line holds its name, then for each pick a three-character field and '|', then three
// blanks when the pair has a file. Pair 1 has no file, so it shows "T" in each pick field and no
// trailing blanks. Pair 100's file is ignored, and the program ends once with -1.
TEST_F(ExtractCommandsTest, TheSpecialExtractListsThePicksOfTheFirstHundredPairsAndEndsTheProgram) {
  WritePair(0, 1, 1, 8, 3);
  WritePair(5, 2, 7, 30, 1234);  // the transport police, which the selector does not offer
  WritePair(99, 1, 1, 8, -4);
  WritePair(100, 1, 1, 8, 9);    // beyond the extract's pairs
  ASSERT_TRUE(picks.Add({1, 8, 1}));
  ASSERT_TRUE(picks.Add({2, 30, 7}));

  const std::vector<std::string> lines = SpecialExtract();
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], PairName(0) + "|  3|  0|   ");
  EXPECT_EQ(lines[1], PairName(1) + "|  T|  T|");
  // 1234 is wider than the three-character field and is kept whole.
  EXPECT_EQ(lines[5], PairName(5) + "|  0|1234|   ");
  EXPECT_EQ(lines[99], PairName(99) + "| -4|  0|   ");
  EXPECT_EQ(book.state().LoadedUnit, 0);
}

// Grid (1, 3) is data cell (1, 1), so the selected unit's report is not empty and its file exists,
// which gives its line the three trailing blanks. Pair 2 has no file, and its line stops at the
// '|'.
TEST_F(ExtractCommandsTest, WithoutPicksEachLineHoldsTheNameAloneAndTheSelectedUnitIsSavedFirst) {
  grid.SetText(1, 3, "6");  // the selected unit's figures reach its file before the extract reads it
  const std::vector<std::string> lines = SpecialExtract();
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[kUnitA + 1], PairName(kUnitA + 1) + "|   ");
  EXPECT_EQ(lines[2], PairName(2) + "|");

  // A document that cannot be created ends the program all the same, once.
  ender.codes.clear();
  std::filesystem::remove(dir / "Xususi chxarish.doc");
  std::filesystem::create_directory(dir / "Xususi chxarish.doc");
  RunSpecialExtract(book, picks, ender);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
}

// Each command's save fails on the folder, beeps once with (300, 300) and stops there. The
// document folders would otherwise have ended the program, yet no exit code is recorded, 42 stays
// in both grid and image, and the selected and loaded units stay kUnitA.
TEST_F(ExtractCommandsTest, AFailedSaveKeepsTheFiguresAndTheProgramAndWritesNoDocument) {
  // The selected unit's file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directory(PairFile(kUnitA + 1));
  // Neither document could be created either: that alone would end the program.
  std::filesystem::create_directory(dir / "eksport.doc");
  std::filesystem::create_directory(dir / "Xususi chxarish.doc");
  WritePair(0, 1, 1, 8, 3);
  ASSERT_TRUE(picks.Add({1, 8, 1}));
  // Both commands meet the same arrangement; the beeps are cleared and 42 is retyped before each
  // run.
  const std::function<void()> commands[] = {[this] { RunFormExport(book, ender); },
                                            [this] { RunSpecialExtract(book, picks, ender); }};
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    SCOPED_TRACE(i);
    beeper.beeps.clear();
    grid.SetText(1, 3, "42");
    commands[i]();
    EXPECT_THAT(beeper.beeps, ElementsAre(testing_fakes::Beep{300, 300}));
    EXPECT_TRUE(ender.codes.empty());
    EXPECT_EQ(grid.Text(1, 3), "42");
    EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 42);
    EXPECT_EQ(book.state().SelectedUnit, kUnitA);
    EXPECT_EQ(book.state().LoadedUnit, kUnitA);
  }
}

// The update address's last path segment, with any query and fragment, is replaced by each
// document name, and a host-only address gains a '/'. An empty address, a non-HTTP scheme, a host
// containing a blank, or a bare file name gives no addresses.
TEST(BlankFormAddressesTest, TheDocumentsLieBesideTheUpdateFile) {
  struct Case {
    const char* update;
    std::vector<std::string> addresses;
  };
  const Case cases[] = {
      {"https://updates.example.org/project11.rar",
       {"https://updates.example.org/brannoc_forma_1.docx",
        "https://updates.example.org/brannoc_forma_2ci_forma.docx"}},
      {"http://h.example/files/project11.rar?v=2#top",
       {"http://h.example/files/brannoc_forma_1.docx", "http://h.example/files/brannoc_forma_2ci_forma.docx"}},
      {"https://h.example",
       {"https://h.example/brannoc_forma_1.docx", "https://h.example/brannoc_forma_2ci_forma.docx"}},
      {"", {}},
      {"file:///srv/project11.rar", {}},
      {"ftp://h.example/project11.rar", {}},
      {"https://h example/project11.rar", {}},
      {"project11.rar", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlankFormAddresses(c.update), c.addresses) << c.update;
}

// A picked cell's line carries the grid row less two, then the column, then the block: hover (3,
// 7) on block 1 gives 5, 3 and 1. Columns 1 to 33 and grid rows 3 to 55 are accepted. Column 0 or
// 34, grid row 2 or 56, the no-cell hover (-1, -1) and restricted mode all pick nothing.
TEST(PickTest, ADoubleClickPicksTheDataCellsOfTheImageOnly) {
  struct Case {
    int block;
    wb::HoverCell hover;
    bool restricted;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {1, {3, 7}, false, "Sat 5, Sut 3, Cad 1"},
      {2, {33, 55}, false, "Sat 53, Sut 33, Cad 2"},
      {1, {3, 7}, true, std::nullopt},
      {1, {34, 7}, false, std::nullopt},
      {1, {3, 56}, false, std::nullopt},
      {1, {0, 7}, false, std::nullopt},
      {1, {3, 2}, false, std::nullopt},
      {1, {-1, -1}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    wb::SelectedCellList list;
    EXPECT_EQ(wb::PickHoverCell(list, kPickableShape, c.block, c.hover, c.restricted), c.line)
        << c.hover.column << "," << c.hover.row;
    // The list gains one entry exactly when a line comes back.
    EXPECT_EQ(list.Count(), c.line ? 1 : 0);
  }
}

}  // namespace
}  // namespace brannoc
