/*
 * Tests the extract documents built from unit data files, and the commands that write them.
 * ExtractsTest writes unit files into a temporary folder through TervaloImage. Compose then builds
 * an ExtractSource from that folder, the month and the picks, calls ComposeUnitExtract and splits
 * the bytes into CR LF lines. ExtractCommandsTest adds a ReportBook over a PlainGrid, with fake
 * beeper, process ender and document opener. Before each command the book is opened at kUnit and
 * text is typed into the grid as unsaved figures. The tests then check the saved unit file, the
 * documents, the selection state and the host's recorded calls.
 */
#include "statistics/model/extracts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fake_document_opener.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/report_grid.h"

namespace tervalo {
namespace {

using testing::ElementsAre;
using testing_fakes::TempFolder;
using wb::SelectedCellList;

// The header lines as the documents hold them: Windows-1251 bytes.
constexpr std::string_view kForma1EMHeader1 = " |\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0\xEB\xF3\xE3| |\xC4\xC8\xCD | |\xD2\xFF\xF9\xE3\xE8\xE3\xE0\xF2\xF7\xFB| |\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0\xEB\xF3\xE3  | |\xC4\xC8\xCD   | |";
// Each constant is compared byte for byte with the first lines of a composed document; the escapes
// keep the encoded bytes exactly as written.
constexpr std::string_view kForma1EMHeader2 = " |\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0 \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xCC\xFF\xF9\xEA\xFF\xEC\xFF \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0 \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xCC\xFF\xF9\xEA\xFF\xEC\xFF \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0 \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xCC\xFF\xF9\xEA\xFF\xEC\xFF \xE3\xE0\xE9\xF2\xE0\xF0\xFB\xE1|\xC1\xFF\xF0\xE0\xF2\xE2\xE5\xF0\xE8\xFA\xE8 \xFF\xF1\xE0\xF1\xEB\xE0\xF0\xEB..\xF8\xFF\xF5\xF1\xEB\xFF\xF0\xE8\xED \xF1\xE0\xE9\xFB|\xCE\xED\xEB\xE0\xF0\xE4\xE0\xED \xF9\xFF\xE1\xF1\xE4\xFF \xF1\xE0\xF5\xEB\xE0\xED\xFB\xEB\xFB\xE1|\xC1\xFF\xF0\xE0\xF2\xE2\xE5\xF0\xE8\xFA\xE8 \xFF\xF1\xE0\xF1\xEB\xE0\xF0\xEB..\xF8\xFF\xF5\xF1\xEB\xFF\xF0\xE8\xED \xF1\xE0\xE9\xFB|\xCE\xED\xEB\xE0\xF0\xE4\xE0\xED \xF9\xFF\xE1\xF1\xE4\xFF \xF1\xE0\xF5\xEB\xE0\xED\xFB\xEB\xFB\xE1|";
constexpr std::string_view kForma2EHeader = " |\xD9\xE5\xF1\xE0\xE1\xE0\xF2 \xE4\xFE\xE2\xF0\xF6\xED\xF6\xED \xFF\xE2\xE2\xFF\xEB\xE8\xED\xFF \xE3\xE0\xEB\xFB\xE3 |\xDA\xE0\xF0\xE8 \xE8\xEB\xE4\xFF \xE4\xE0\xF5\xE8\xEB \xEE\xEB\xF3\xE1 |\xDA\xDF\xCC\xC8|";
constexpr std::string_view kDamageHeader1 = " |\xCF\xF0\xEE\xEA\xF3\xF0\xEE\xF0\xEB\xF3\xE3| | |\xC4\xC8\xCD | | |";
constexpr std::string_view kDamageHeader2 = " |\xC7\xE8\xE9\xE0\xED |\xDE\xE4\xFF\xEC\xFF|%|\xC7\xE8\xE9\xE0\xED|\xDE\xE4\xFF\xEC\xFF|%";

// One figure to place in an image, as table t, column c and row r, in the order image->at takes
// them.
struct Cell {
  int t, c, r;
  double value;
};

// Indexes the consolidation list, whose order is the order of the unit lines in the documents
// checked below: 83 lines, k = 0 to 82. Selector indexes UnitList instead.
const Unit& Consolidation(int k) { return ConsolidationUnitList()[static_cast<std::size_t>(k)]; }
const Unit& Selector(int i) { return UnitList[static_cast<std::size_t>(i)]; }
// Every unit line begins with the unit's name in cp1251 bytes followed by the field separator.
std::string Name(const Unit& unit) { return wb::cp1251::Encode(unit.name) + "|"; }
std::string Repeat(std::string_view field, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += field;
  return text;
}
// "%15.1f" of a value whose one-decimal text is given.
std::string F15(std::string_view text) { return std::string(15 - text.size(), ' ') + std::string(text); }

// The lines of a document; every line must end with CR LF and no bare LF may occur.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // A missing terminator is reported and the loop stops, so trailing bytes without CR LF are
    // dropped rather than looped over.
    EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos) << lines.back();
    // Skip the two-byte CR LF before looking for the next line.
    start = end + 2;
  }
  return lines;
}

class ExtractsTest : public ::testing::Test {
 protected:
  // Only the listed cells are set; every other cell keeps the value a new TervaloImage starts
  // with. ASSERT_TRUE in this void helper returns only from the helper, so the calling test goes
  // on after a failed write.
  void WriteUnit(const Unit& unit, std::string_view suffix, std::initializer_list<Cell> cells) const {
    auto image = std::make_unique<TervaloImage>();
    for (const Cell& cell : cells) image->at(cell.t, cell.c, cell.r) = cell.value;
    ASSERT_TRUE(image->WriteFile(dir / DataFileName(unit.key, suffix)));
  }
  // The file name follows the fixture's month, so a test that changes month must do so before
  // writing.
  void WriteCurrent(const Unit& unit, std::initializer_list<Cell> cells) const {
    WriteUnit(unit, CurrentPeriodSuffix(month), cells);
  }
  // The source is rebuilt on each call, so later changes to month or picks take effect. document
  // chooses which of an extract's documents is composed; Forma1E and FormaP each have two.
  std::vector<std::string> Compose(UnitExtract extract, int document = 0) {
    ExtractSource source{dir.path(), month, *images, picks};
    return Lines(ComposeUnitExtract(extract, document, source).Bytes());
  }

  TempFolder dir;
  // Default month; tests may reassign it before composing.
  int month = 10;
  std::unique_ptr<ReportImages> images = std::make_unique<ReportImages>();
  // The cells that the SelectedCells extracts read; empty unless a test adds picks.
  SelectedCellList picks;
};

// Worked examples: 12.25 becomes 12.3 and 66.65 becomes 66.7, but -12.25 becomes -12.2, because
// negatives are cut toward zero.
TEST(RoundToTenthTest, PositiveHalvesGoUpNegativesAreCutTowardZero) {
  const std::pair<double, const char*> cases[] = {
      {12.25, "12.3"}, {12.24, "12.2"}, {33.35, "33.4"}, {-12.25, "-12.2"},
      {66.65, "66.7"}, {66.64, "66.6"}, {0, "0.0"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(wb::FormatFixed(RoundToTenth(x), 0, 1), text) << x;
  // The whole part times 0.1, not divided by 10.
  EXPECT_EQ(RoundToTenth(12.25), 123 * 0.1);
}

// Only the two selected-cell extracts and the monthly increments open their document after writing
// it; Forma1E and FormaP write two documents each.
TEST(ExtractNamesTest, DocumentsAndWhichAreOpened) {
  using E = UnitExtract;
  EXPECT_EQ(kTableExportDocument, "eksport.doc");
  const std::tuple<E, std::vector<std::string_view>, bool> cases[] = {
      {E::Forma1EM, {"1EM formasindan chxarishlar.doc"}, false},
      {E::Forma2E, {"2E formasindan chxarishlar.doc"}, false},
      {E::Forma1E, {"Prokurorlug- Istintag ishi.doc", "Polis- Istintag ishi.doc"}, false},
      {E::FormaP,
       {"Ibtidai arashdirma sahesinde gostericiler.doc",
        "Vetendashlarin muracietlerinin hell edilme veziyyeti.doc"},
       false},
      {E::DamageAndCompensation, {"Ziyan-odeme.doc"}, false},
      {E::Complaints, {"Brannoc2022.doc"}, false},
      {E::SelectedCells, {"Xususi chxarish.doc"}, true},
      {E::SelectedCellsAgainstHalfYear, {"yarimilliklemugayisede.doc"}, true},
      {E::MonthlyIncrements, {"yeni cedvel 2021.doc"}, true},
  };
  for (const auto& [extract, names, opens] : cases) {
    EXPECT_EQ(ExtractDocumentNames(extract), names);
    EXPECT_EQ(ExtractOpensDocument(extract), opens);
  }
}

TEST(TableExportTest, Forma1EMTable1GivesTwoLinesMoreThanItsRows) {
  auto image = std::make_unique<TervaloImage>();
  image->at(1, 1, 1) = 0.7;
  image->at(1, 2, 1) = -3;
  image->at(1, 10, 1) = 123;
  image->at(1, 3, 30) = 5.9;
  image->at(1, 4, 31) = 8;     // below the table's 30 rows
  image->at(2, 1, 1) = 99;     // another table
  const std::vector<std::string> lines = Lines(ComposeTableExport(*image, 1, 11, 33).Bytes());
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "  |-3|" + Repeat("  |", 7) + "123|");
  EXPECT_EQ(lines[1], Repeat("  |", 10));
  EXPECT_EQ(lines[29], "  |  | 5|" + Repeat("  |", 7));
  EXPECT_EQ(lines[30], "  |  |  | 8|" + Repeat("  |", 6));
  EXPECT_EQ(lines[31], Repeat("  |", 10));
}

// A missing unit file is not skipped: the unit still gets a line of zeros. Forma1EM's lines have
// two header lines before them and ten fields each. The second FormaP document has no header and
// sixteen fields per line.
TEST_F(ExtractsTest, WithoutUnitFilesEveryUnitGetsItsZeroLine) {
  const std::vector<std::string> forma1EM = Compose(UnitExtract::Forma1EM);
  ASSERT_EQ(forma1EM.size(), 2u + 83u);
  EXPECT_EQ(forma1EM[0], kForma1EMHeader1);
  EXPECT_EQ(forma1EM[1], kForma1EMHeader2);
  const std::vector<std::string> complaints = Compose(UnitExtract::FormaP, 1);
  ASSERT_EQ(complaints.size(), 83u);
  for (int k = 0; k <= 82; ++k) {
    EXPECT_EQ(forma1EM[static_cast<std::size_t>(k) + 2], Name(Consolidation(k)) + Repeat("0|", 10));
    EXPECT_EQ(complaints[static_cast<std::size_t>(k)], Name(Consolidation(k)) + Repeat("0|", 16));
  }
  // Consolidation order: the capital city's apparatus follows the capital-city office.
  EXPECT_EQ(forma1EM[2 + 5], Name(Selector(kCapitalApparatus)) + Repeat("0|", 10));
}

// Each figure is truncated toward zero: 1.9 gives 1, -8.7 gives -8, 10.5 gives 10. A line from a
// present file has no trailing separator, while a missing unit's zero line keeps one, as
// consolidation 4's line shows.
TEST_F(ExtractsTest, Forma1EMAndForma2ETruncateTheirFigures) {
  WriteCurrent(Consolidation(3), {{1, 1, 28, 1.9}, {1, 1, 29, 2}, {1, 2, 28, 3}, {1, 2, 29, 4}, {1, 3, 28, 5},
                                  {1, 3, 29, 6}, {1, 1, 16, 7}, {1, 1, 17, -8.7}, {1, 2, 16, 9}, {1, 2, 17, 10.5},
                                  {2, 1, 50, 2.6}, {2, 2, 50, 2.6}});
  EXPECT_EQ(Compose(UnitExtract::Forma1EM)[2 + 3], Name(Consolidation(3)) + "1|2|3|4|5|6|7|-8|9|10");
  const std::vector<std::string> forma2E = Compose(UnitExtract::Forma2E);
  ASSERT_EQ(forma2E.size(), 1u + 83u);
  EXPECT_EQ(forma2E[0], kForma2EHeader);
  // The total is the truncated sum, not the sum of the truncated figures.
  EXPECT_EQ(forma2E[1 + 3], Name(Consolidation(3)) + "2|2|5");
  EXPECT_EQ(forma2E[1 + 4], Name(Consolidation(4)) + "0|0|0|");
}

TEST_F(ExtractsTest, DamageAndCompensation) {
  // Prosecutor: damage 400, compensation 49: 12.25 % rounds up to 12.3. Police: no
  // damage, so 0.0 whatever was paid.
  WriteCurrent(Consolidation(1), {{13, 1, 2, 100}, {13, 2, 2, 250}, {13, 1, 6, 30.5}, {13, 2, 6, 19.5},
                                  {13, 1, 3, 20}, {13, 2, 5, 9}, {13, 1, 7, 20}, {13, 3, 3, 5}, {13, 4, 7, 2.25}});
  const std::vector<std::string> lines = Compose(UnitExtract::DamageAndCompensation);
  ASSERT_EQ(lines.size(), 2u + 83u);
  EXPECT_EQ(lines[0], kDamageHeader1);
  EXPECT_EQ(lines[1], kDamageHeader2);
  EXPECT_EQ(lines[2 + 1], Name(Consolidation(1)) + F15("400.0") + "|" + F15("49.0") + "|" + F15("12.3") + "|" +
                              F15("0.0") + "|" + F15("7.2") + "|" + F15("0.0"));
  EXPECT_EQ(lines[2 + 2], Name(Consolidation(2)) + Repeat(F15("0.0") + "|", 5) + F15("0.0"));
}

// The third field is a percentage: police beyond-term 1 against completed 8 gives 12.5. The
// prosecutor's completed 0.4 truncates to 0 and the field shows 0.0. The last three fields come
// from table 9: columns 2, 3 and 1 for the prosecutor, and 5, 6 and 4 for the police.
TEST_F(ExtractsTest, Forma1ETakesTheProsecutorsThenThePoliceColumns) {
  WriteCurrent(Consolidation(6), {
                                     // Prosecutor: completed 0.4 (truncates to 0), beyond the term 3.
                                     {4, 1, 10, 0.4}, {4, 1, 17, 3}, {3, 1, 59, 1.5}, {3, 1, 60, 2.5},
                                     {3, 17, 59, 4}, {4, 1, 26, 1}, {4, 1, 28, 2}, {4, 1, 36, 3}, {4, 1, 42, 4},
                                     {9, 2, 1, 7}, {9, 3, 1, 8}, {9, 1, 1, 9},
                                     // Police.
                                     {4, 2, 10, 8}, {4, 2, 17, 1}, {3, 3, 59, 5}, {3, 19, 60, 6}, {4, 2, 42, 14},
                                     {9, 5, 1, 10}, {9, 6, 1, 11}, {9, 4, 1, 12},
                                 });
  const std::vector<std::string> prosecutor = Compose(UnitExtract::Forma1E, 0);
  const std::vector<std::string> police = Compose(UnitExtract::Forma1E, 1);
  ASSERT_EQ(prosecutor.size(), 83u);
  ASSERT_EQ(police.size(), 83u);
  EXPECT_EQ(prosecutor[6], Name(Consolidation(6)) + "0|3|  0.0|3|4|1|2|3|4|7|8|9|");
  EXPECT_EQ(police[6], Name(Consolidation(6)) + "8|1| 12.5|5|6|0|0|0|14|10|11|12|");
  // A unit without a file gets twelve zero fields in the police document too.
  EXPECT_EQ(police[7], Name(Consolidation(7)) + Repeat("0|", 12));
}

// The first document truncates 19.9 to 19.
TEST_F(ExtractsTest, FormaPDocuments) {
  WriteCurrent(Consolidation(0), {{14, 1, 1, 1}, {14, 2, 8, 6}, {15, 1, 5, 8}, {18, 1, 7, 16}, {19, 1, 3, 19.9},
                                  {30, 1, 1, 1}, {30, 3, 1, 3}, {31, 1, 4, 4}, {31, 1, 15, 12}, {32, 2, 1, 14},
                                  {32, 1, 20, 0.5}, {32, 1, 21, 0.5}, {32, 1, 22, 0.5}, {32, 1, 23, 0.5},
                                  {32, 2, 23, 1.7}});
  EXPECT_EQ(Compose(UnitExtract::FormaP, 0)[0], Name(Consolidation(0)) + "1|0|0|0|0|6|0|8|0|0|0|0|0|0|0|16|0|0|19|");
  // The four rows of table 3 are added as figures and truncated once.
  EXPECT_EQ(Compose(UnitExtract::FormaP, 1)[0], Name(Consolidation(0)) + "1|0|3|4|0|0|0|0|0|0|0|12|0|14|2|1|");
}

TEST_F(ExtractsTest, ComplaintsBlockOfAUnitAndTheLineOfAMissingOne) {
  WriteCurrent(Consolidation(0), {{31, 1, 1, 40}, {31, 1, 11, 80}, {31, 1, 13, 20}, {31, 1, 2, 10}, {31, 1, 4, 4},
                                  {31, 1, 7, 1}, {31, 1, 8, 2}, {31, 1, 9, 3}, {31, 1, 10, 4.9}, {31, 1, 12, 12},
                                  {31, 1, 14, 14}, {31, 1, 17, 17}, {32, 2, 1, 5}, {32, 1, 22, 8}, {32, 2, 22, 1}});
  const std::string p = "|";
  EXPECT_THAT(Compose(UnitExtract::Complaints),
              ElementsAre(Name(Consolidation(0)) + "Faziler|", "100|0|", "40|" + F15("50.0") + p,
                          "10|" + F15("25.0") + p, "0|" + F15("0.0") + p, "4|-", "1|" + F15("2.5") + p,
                          "2|" + F15("5.0") + p, "3|" + F15("7.5") + p, "4|" + F15("12.3") + p, "80|20|-", "12|-",
                          "14|-", "17|-", "gabuldan oyren|-", "0|-", "5|" + F15("0.0") + p, "8|-",
                          "1|" + F15("12.5") + p, "", Name(Consolidation(1))));
}

// Figures are right-aligned in three characters and truncated: 7.9 gives 7.
TEST_F(ExtractsTest, SelectedCellsOfEveryUnitOfTheSelector) {
  // Without picks: three blanks after a present unit, nothing after a missing one.
  WriteCurrent(Selector(104), {{1, 2, 3, 7.9}, {1, 1, 65, 5}});
  std::vector<std::string> lines = Compose(UnitExtract::SelectedCells);
  ASSERT_EQ(lines.size(), 105u);
  EXPECT_EQ(lines[104], Name(Selector(104)) + "   ");
  EXPECT_EQ(lines[103], Name(Selector(103)));
  EXPECT_EQ(lines[0], Name(Selector(0)));

  // A data cell and a pick on grid row 2 (data row 0), which names the element before
  // data row 1 of its column: row 65 of the column before.
  ASSERT_TRUE(picks.Add({1, 3, 2}));
  ASSERT_TRUE(picks.Add({1, 0, 2}));
  lines = Compose(UnitExtract::SelectedCells);
  // With picks, a missing unit gets one T per pick and no trailing blanks, while a present unit
  // still ends with three blanks.
  EXPECT_EQ(lines[104], Name(Selector(104)) + "  7|  5|   ");
  EXPECT_EQ(lines[5], Name(Selector(5)) + "  T|  T|");
}

// Per pick, the fields are the current figure, the half-year figure and their difference, all
// truncated: 10.8 and 4 give 10, 4 and 6, while 3 and 5 give -2. A unit with a file for only one
// of the two periods shows T for every pick.
TEST_F(ExtractsTest, SelectedCellsAgainstTheHalfYear) {
  ASSERT_TRUE(picks.Add({2, 50, 1}));
  ASSERT_TRUE(picks.Add({2, 50, 2}));
  const std::string_view halfYear = PeriodSuffixTable[7];
  EXPECT_EQ(halfYear, "_6 aylig-hesabat.stat");
  WriteCurrent(Selector(5), {{2, 1, 50, 10.8}, {2, 2, 50, 3}});
  WriteUnit(Selector(5), halfYear, {{2, 1, 50, 4}, {2, 2, 50, 5}});
  WriteCurrent(Selector(6), {{2, 1, 50, 1}});
  WriteUnit(Selector(7), halfYear, {{2, 1, 50, 1}});
  const std::vector<std::string> lines = Compose(UnitExtract::SelectedCellsAgainstHalfYear);
  ASSERT_EQ(lines.size(), 105u);
  EXPECT_EQ(lines[5], Name(Selector(5)) + " 10|  4|  6|  3|  5| -2|   ");
  EXPECT_EQ(lines[6], Name(Selector(6)) + "  T|  T|");
  EXPECT_EQ(lines[7], Name(Selector(7)) + "  T|  T|");
}

TEST_F(ExtractsTest, MonthlyIncrementsOfThreePeriods) {
  const Unit& office = Selector(kFirstDistrictOffice);
  WriteCurrent(office, {{1, 1, 1, 3}, {1, 1, 2, 4}, {1, 1, 7, -1.6}, {1, 1, 24, 9}});
  WriteUnit(office, PreviousPeriodSuffix(month), {{1, 1, 2, 1}, {1, 1, 24, 5}});
  WriteUnit(office, TwoPeriodsBackSuffix(month), {});
  const std::vector<std::string> lines = Compose(UnitExtract::MonthlyIncrements);
  ASSERT_EQ(lines.size(), 3u + 64u * 3u);
  const std::string zeros3 = Repeat("  0|", 3);
  const std::string zeros2 = Repeat("  0|", 2);
  // W(1) + W(2); rows 2, 7, 9, 13 (two fields), 16, 18, 19, 20 (two fields); row 24.
  EXPECT_EQ(lines[0], Name(office) + "  7|" + "  1|  3|  2|" + "  0| -2| -2|" + zeros3 + zeros2 + zeros3 + zeros3 +
                          zeros3 + zeros2 + "  5|  9|  4|" + "   ");
  EXPECT_EQ(lines[1], Name(office) + Repeat("  0|", 26) + "   ");
  // The other offices have no file of any period.
  const Unit& next = Selector(kFirstDistrictOffice + 1);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6),
              ElementsAre(Name(next) + Repeat(" T1|", 21) + "   ", Name(next) + Repeat(" T2|", 21) + "   ",
                          Name(next) + Repeat(" T3|", 21) + "   "));
}

TEST_F(ExtractsTest, MonthlyIncrementsInTheFirstMonthsFindNoEarlierFiles) {
  // The office has the annual report and that of January.
  const Unit& office = Selector(kFirstDistrictOffice);
  // In these early months some of the office's three lines are not produced at all; the expected
  // lines and the line count check that.
  for (const std::size_t m : {1u, 2u}) WriteUnit(office, PeriodSuffixTable[m], {{1, 1, 1, 3}});
  const std::pair<int, std::vector<std::string>> cases[] = {
      {2, {Name(office) + Repeat(" T3|", 21) + "   "}},
      {1, {Name(office) + Repeat(" T2|", 21) + "   ", Name(office) + Repeat(" T3|", 21) + "   "}},
  };
  for (const auto& [m, expected] : cases) {
    SCOPED_TRACE(m);
    month = m;
    const std::vector<std::string> lines = Compose(UnitExtract::MonthlyIncrements);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(lines.size(), expected.size() + 64u * 3u);
  }
}

// The window's side of the commands as the book tells it, recorded: the unit switch's
// outcome and the selector.
class RecordingHost {
 public:
  // Records, in order, each unit switch and each selector item the book reports.
  explicit RecordingHost(ReportBook& book) {
    book.SetSwitchView([this](wb::UnitSwitch) { calls.push_back("switch"); });
    book.SetSelectorView([this](int item) { calls.push_back("item " + std::to_string(item)); });
  }
  std::vector<std::string> calls;
};

class ExtractCommandsTest : public ExtractsTest {
 protected:
  // Every test starts from kUnit loaded for the fixture's month, with the grid shape set so typed
  // text maps to data cells.
  ExtractCommandsTest() {
    book.OpenAt(kUnit, 1, {2026, month, 13});
    book.SetGridShape(11, 33, grid.width, grid.height, grid.defaultColumnWidth);
  }
  std::filesystem::path Document(std::string_view name) const { return dir / std::string(name); }
  // Reads the unit's current-period file back from disk, so the checks see what was saved and not
  // what is in memory.
  double CellInUnitFile(int t, int c, int r) const {
    auto image = std::make_unique<TervaloImage>();
    EXPECT_TRUE(image->ReadFile(dir / DataFileName(Selector(kUnit).key, CurrentPeriodSuffix(month))));
    return image->at(t, c, r);
  }

  static constexpr int kUnit = 20;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeProcessEnder ender;
  testing_fakes::FakeDocumentOpener opener;
  ReportBook book{dir.path(), grid, beeper, wb::NumberFormat{'.'}};
  RecordingHost host{book};
  ExtractServices services{beeper, ender, opener};
};

// Whatever the extract, the typed 42 reaches the unit file first. Afterwards the selector reports
// item 106, the comparison slot is selected, and no unit owns the image. Nothing beeps or ends the
// process, and only the documents that open are opened, the first name each time.
TEST_F(ExtractCommandsTest, EveryExtractSavesTheUnitFirstAndLeavesTheImageWithoutOwner) {
  using E = UnitExtract;
  for (const E extract : {E::Forma1EM, E::Forma2E, E::Forma1E, E::FormaP, E::DamageAndCompensation, E::Complaints,
                          E::SelectedCells, E::SelectedCellsAgainstHalfYear, E::MonthlyIncrements}) {
    SCOPED_TRACE(static_cast<int>(extract));
    book.OpenAt(kUnit, 1, {2026, month, 13});
    book.CheckedAsSaved();  // leaving saves nothing
    host.calls.clear();
    opener.opened.clear();
    grid.SetText(1, 3, "42");  // typed into data cell (1, 1) of table 1
    const std::string shownBefore = grid.Text(1, 3);

    RunUnitExtract(extract, book, picks, services);

    EXPECT_EQ(CellInUnitFile(1, 1, 1), 42);
    EXPECT_EQ(host.calls, std::vector<std::string>{"item 106"});
    EXPECT_EQ(book.state().SelectedUnit, kComparisonSlot);
    EXPECT_EQ(book.state().LoadedUnit, 0);
    // The grid still shows what was typed; the extract does not redraw it.
    EXPECT_EQ(grid.Text(1, 3), shownBefore);
    EXPECT_TRUE(beeper.beeps.empty());
    EXPECT_TRUE(ender.codes.empty());
    for (const std::string_view name : ExtractDocumentNames(extract))
      EXPECT_TRUE(std::filesystem::is_regular_file(Document(name))) << name;
    if (ExtractOpensDocument(extract)) {
      EXPECT_THAT(opener.opened, ElementsAre(Document(ExtractDocumentNames(extract).front())));
    } else {
      EXPECT_TRUE(opener.opened.empty());
    }
    // A save of the selected unit now writes nothing: the comparison slot is selected.
    std::filesystem::remove(dir / DataFileName(Selector(kUnit).key, CurrentPeriodSuffix(month)));
    book.images().WorkingImage.at(1, 1, 1) = 5;
    EXPECT_FALSE(book.SaveUnitReport());
  }
}

// Both commands first return to the current period with an 800/100 tone. The file keeps 8, so the
// other period's 3 on screen is never saved into the current file.
TEST_F(ExtractCommandsTest, AnotherPeriodShownIsLeftBeforeTheSave) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"extract", {"switch", "item 106"}},
      {"table export", {"switch"}},  // the grid may show another period's empty table
  };
  for (const auto& [command, calls] : cases) {
    SCOPED_TRACE(command);
    WriteCurrent(Selector(kUnit), {{1, 1, 1, 8}});
    book.UnitChosenInSelector(kUnit);
    book.OtherPeriodRead();
    grid.SetText(1, 3, "3");  // the other period's figure on screen
    beeper.beeps.clear();
    host.calls.clear();
    if (std::string_view(command) == "extract") {
      RunUnitExtract(UnitExtract::SelectedCells, book, picks, services);
    } else {
      RunTableExport(book, services);
    }
    EXPECT_THAT(beeper.beeps, ElementsAre(testing_fakes::Beep{800, 100}));
    EXPECT_EQ(host.calls, calls);
    EXPECT_EQ(CellInUnitFile(1, 1, 1), 8);
  }
}

// The fake ender records the exit code -1 instead of ending the process, so the test can go on and
// check what was written before the failure.
TEST_F(ExtractCommandsTest, ADocumentThatCannotBeCreatedEndsTheProgram) {
  // The second document of Forma 1-E cannot be created: the first is complete.
  const std::vector<std::string_view> names = ExtractDocumentNames(UnitExtract::Forma1E);
  std::filesystem::create_directory(Document(names[1]));
  RunUnitExtract(UnitExtract::Forma1E, book, picks, services);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  // The first document was written in full, 83 lines, before the second failed.
  EXPECT_EQ(Lines(TempFolder::ReadAll(Document(names[0]))).size(), 83u);
  EXPECT_TRUE(std::filesystem::is_directory(Document(names[1])));

  // An extract that opens its document opens nothing then.
  ender.codes.clear();
  std::filesystem::create_directory(Document(ExtractDocumentNames(UnitExtract::SelectedCells)[0]));
  RunUnitExtract(UnitExtract::SelectedCells, book, picks, services);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  EXPECT_TRUE(opener.opened.empty());

  ender.codes.clear();
  std::filesystem::create_directory(Document(kTableExportDocument));
  RunTableExport(book, services);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
}

// After the failed save, the figures, their owner and the selection stay as they were, and only
// the 300/300 tone is heard.
TEST_F(ExtractCommandsTest, AFailedSaveKeepsTheFiguresAndTheirOwnerAndWritesNoDocument) {
  // The unit's current file cannot be replaced: a folder stands in its place.
  std::filesystem::create_directories(dir / DataFileName(Selector(kUnit).key, CurrentPeriodSuffix(month)) / "x");
  grid.SetText(1, 3, "42");
  RunUnitExtract(UnitExtract::Forma1EM, book, picks, services);
  EXPECT_THAT(beeper.beeps, ElementsAre(testing_fakes::Beep{300, 300}));
  EXPECT_EQ(grid.Text(1, 3), "42");
  EXPECT_EQ(book.images().WorkingImage.at(1, 1, 1), 42);
  EXPECT_EQ(book.state().SelectedUnit, kUnit);
  EXPECT_EQ(book.state().LoadedUnit, kUnit);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(Document(ExtractDocumentNames(UnitExtract::Forma1EM).front())));
  EXPECT_TRUE(ender.codes.empty());

  // The table export, whose document may fail and end the program, stops too.
  std::filesystem::create_directory(Document(kTableExportDocument));
  RunTableExport(book, services);
  // No exit code is recorded: the failed save stops the export before it tries the blocked
  // document.
  EXPECT_TRUE(ender.codes.empty());
  EXPECT_EQ(grid.Text(1, 3), "42");
}

// Unlike the extracts, the table export keeps kUnit selected and loaded, and opens nothing.
TEST_F(ExtractCommandsTest, TableExportSavesAndKeepsTheSelection) {
  grid.SetText(2, 3, "-3");
  grid.SetText(3, 3, "0.7");
  RunTableExport(book, services);
  EXPECT_EQ(CellInUnitFile(1, 2, 1), -3);
  const std::vector<std::string> lines = Lines(TempFolder::ReadAll(Document(kTableExportDocument)));
  ASSERT_EQ(lines.size(), 32u);
  // The -3 typed at column 2 is saved and exported; the 0.7 at column 3 leaves its field blank, as
  // in the composed export above.
  EXPECT_EQ(lines[0], "  |-3|" + Repeat("  |", 8));
  EXPECT_EQ(book.state().SelectedUnit, kUnit);
  EXPECT_EQ(book.state().LoadedUnit, kUnit);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(ender.codes.empty());
}

}  // namespace
}  // namespace tervalo
