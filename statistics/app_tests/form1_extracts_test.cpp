// The text extract commands, driven as a user drives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/app/form1.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/extracts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fake_document_opener.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"

namespace tervalo {
namespace {

using testing::ElementsAre;
using testing_fakes::TempFolder;

// Tests of the window's text extract commands, fired by menu item or shortcut just as a user would
// fire them, on the temporary folder that WindowTest provides. Each test writes a unit report,
// starts the window exposed with a fake document opener, types or picks cells, runs a command, and
// then checks the unit file, the extract documents read back as CRLF lines, the selector and the
// state fields. After an extract the selector rests on kComparisonSlot with LoadedUnit 0. The
// tests then show that later unit switches and the close write no unit file.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class Form1ExtractsTest : public WindowTest {
 protected:
  // A fixed date keeps the period the window loads the same on every run.
  Form1ExtractsTest() { clock.date = {2026, 10, 13}; }

  TForm1& Start() {
    // The opener is hooked before the window is shown, so any document an extract opens lands in
    // opener.opened and is not launched.
    return WindowTest::Start(Until::Exposed, [this](TForm1& f) {
      f.documentOpener = [this](const std::filesystem::path& document) { opener.Open(document); };
      f.resize(1600, 1000);
    });
  }
  std::filesystem::path Document(std::string_view name) const { return dir / std::string(name); }
  // Lines are cut at each "\r\n" and only text followed by one counts: "a\r\nb\r\n" gives {"a",
  // "b"}, while "a\r\nb" gives just {"a"}.
  std::vector<std::string> DocumentLines(std::string_view name) const {
    std::vector<std::string> lines;
    const std::string bytes = TempFolder::ReadAll(Document(name));
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    return lines;
  }
  // The unit's name in cp1251 plus "|" is the prefix that starts each unit's line in the
  // selected-cells document.
  static std::string Name(int unit) { return wb::cp1251::Encode(UnitList[static_cast<std::size_t>(unit)].name) + "|"; }

  testing_fakes::FakeDocumentOpener opener;
};

TEST_F(Form1ExtractsTest, EveryCommandSavesTheUnitWritesItsDocumentsAndLeavesTheSelectorOnTheComparisonSlot) {
  struct Case {
    const char* item;
    UnitExtract extract;
    QKeySequence key;  // empty: the menu item is clicked
  };
  // Only commands with a shortcut carry a key. For these the test also checks that the menu item
  // shows that shortcut, and then presses it instead of clicking.
  const Case cases[] = {
      {"Forma1EMden1", UnitExtract::Forma1EM, {}},
      {"Forma2Eden1", UnitExtract::Forma2E, {}},
      {"Gondermegaydasi1", UnitExtract::Forma1E, {}},
      {"Istifadegaydalari1", UnitExtract::FormaP, {}},
      {"N2", UnitExtract::DamageAndCompensation, {}},
      {"Brannoc20161", UnitExtract::Complaints, {}},
      {"Xsusixar1", UnitExtract::SelectedCells, QKeySequence(Qt::CTRL | Qt::Key_F3)},
      {"Xususichixarish6ayliglamugayisede1", UnitExtract::SelectedCellsAgainstHalfYear,
       QKeySequence(Qt::CTRL | Qt::Key_F2)},
      {"Ancaqhazrkiaygstrartmsz1", UnitExtract::MonthlyIncrements, QKeySequence(Qt::Key_F2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The folder and the opened list are emptied for each case, so every document found and every
    // document opened comes from this command alone.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    opener.opened.clear();
    // A figure is {table, column, data row, value}, so this puts 3 into table 1, column 1, data
    // row 1.
    WriteReport(kUnitA, {{1, 1, 1, 3}});
    TForm1& f = Start();
    ASSERT_EQ(f.state().SelectedUnit, kUnitA);
    // Type takes data coordinates: column 2, data row 1 is shown at grid cell (2, 3), because two
    // header rows come before the data.
    Type(2, 1, "42");
    if (c.key.isEmpty()) {
      ASSERT_TRUE(f.MainMenu1->Trigger(c.item));
    } else {
      ASSERT_EQ(f.MainMenu1->Shortcut(c.item), c.key);
      Key(c.key[0].key(), c.key[0].keyboardModifiers());
    }
    // The typed 42 is in the file, so each command saves the unit before it extracts.
    EXPECT_EQ(CellInFile(kUnitA, 1, 2, 1), 42);
    for (const std::string_view name : ExtractDocumentNames(c.extract))
      EXPECT_TRUE(std::filesystem::is_regular_file(Document(name))) << name;
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
    EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
    EXPECT_EQ(f.state().LoadedUnit, 0);
    EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "42");  // the grid is not redrawn
    // Only extracts for which ExtractOpensDocument holds pass their first document to the opener,
    // and only once.
    if (ExtractOpensDocument(c.extract)) {
      EXPECT_THAT(opener.opened, ElementsAre(Document(ExtractDocumentNames(c.extract)[0])));
    } else {
      EXPECT_TRUE(opener.opened.empty());
    }
    EXPECT_TRUE(ender.codes.empty());
    EXPECT_TRUE(boxes.shown.empty());
    // The window is destroyed so that the next case's Start builds a fresh one on the rewritten
    // report.
    form.reset();
  }
}

TEST_F(Form1ExtractsTest, AfterAnExtractNeitherAUnitSwitchNorLeavingWritesAUnitFile) {
  WriteReport(kUnitA, {{1, 1, 1, 3}});
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("Forma1EMden1"));
  // This is taken after the extract's own save. The closing check against it shows that nothing
  // later rewrote kUnitA's file.
  const auto written = std::filesystem::last_write_time(FileOf(kUnitA));
  Type(1, 1, "9");
  Choose(kUnitB);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kComparisonSlot)));
  EXPECT_EQ(f.state().LoadedUnit, kUnitB);

  ASSERT_TRUE(f.MainMenu1->Trigger("Xsusixar1"));
  f.close();
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  EXPECT_EQ(std::filesystem::last_write_time(FileOf(kUnitA)), written);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kUnitB)));
  EXPECT_FALSE(std::filesystem::exists(FileOf(kComparisonSlot)));
}

TEST_F(Form1ExtractsTest, TheSpecialExtractTakesTheCellsPickedInTheGrid) {
  // kUnitA has 7.9 in table 1 and 11 in table 2 at data row 3. kUnitB has only the table 1 figure.
  WriteReport(kUnitA, {{1, 2, 3, 7.9}, {2, 1, 3, 11}});
  WriteReport(kUnitB, {{1, 2, 3, 123}});
  TForm1& f = Start();
  // Picking by double-click is refused until this item ends restricted mode.
  ASSERT_TRUE(f.MainMenu1->Trigger("Shvixanalarhazrkiformadagstr1"));
  DoubleClick(2, 5);  // table 1, data row 3, column 2
  ASSERT_TRUE(f.MainMenu1->Trigger("N2E1"));
  DoubleClick(1, 5);  // table 2, data row 3, column 1
  ASSERT_EQ(f.selectedCellList().Count(), 2);
  Key(Qt::Key_F3, Qt::ControlModifier);
  const std::vector<std::string> lines = DocumentLines(ExtractDocumentNames(UnitExtract::SelectedCells)[0]);
  // The document has one line per index, and a unit's line sits at its own index, so lines[5]
  // belongs to kUnitA.
  ASSERT_EQ(lines.size(), 105u);
  // Each figure is padded to three characters, and 7.9 prints as 7 because the fraction is cut
  // off, not rounded.
  EXPECT_EQ(lines[kUnitA], Name(kUnitA) + "  7| 11|   ");
  // kUnitB has nothing in table 2, so that column prints 0.
  EXPECT_EQ(lines[kUnitB], Name(kUnitB) + "123|  0|   ");
  // A unit with no report file prints T in each picked column and has no trailing spaces.
  EXPECT_EQ(lines[kUnitA + 1], Name(kUnitA + 1) + "  T|  T|");
}

TEST_F(Form1ExtractsTest, TheTableExportWritesTheTableOnScreenAndKeepsTheUnit) {
  // Table 1, data row 1 holds 0.7, -3 and 123 in columns 1 to 3.
  WriteReport(kUnitA, {{1, 1, 1, 0.7}, {1, 2, 1, -3}, {1, 3, 1, 123}, {2, 1, 1, 5}});
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("N3"));
  std::vector<std::string> lines = DocumentLines(kTableExportDocument);
  ASSERT_EQ(lines.size(), 32u);
  // Fields are at least two characters wide. The 0.7 is cut to 0 and printed as blanks, and 123
  // widens its own field.
  EXPECT_EQ(lines[0], "  |-3|123|  |  |  |  |  |  |  |");
  EXPECT_EQ(f.state().SelectedUnit, kUnitA);
  EXPECT_EQ(f.state().LoadedUnit, kUnitA);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kUnitA);

  // Forma 2-E on screen: its own shape, its figures.
  ASSERT_TRUE(f.MainMenu1->Trigger("N2E1"));
  ASSERT_TRUE(f.MainMenu1->Trigger("N3"));
  lines = DocumentLines(kTableExportDocument);
  // The export has one line fewer than the shown rows, and each line has three characters for each
  // shown column but one.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(f.state().ShownRowCount - 1));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(0, 3), " 5|");
  EXPECT_EQ(lines[0].size(), 3u * static_cast<std::size_t>(f.state().ShownColumnCount - 1));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Form1ExtractsTest, WhileAnotherPeriodIsShownTheExtractReturnsToTheCurrentOneFirst) {
  WriteReport(kUnitA, {{1, 1, 1, 3}});
  TForm1& f = Start();
  // Another period's figures on screen, as the previous period's view leaves them.
  f.book().OtherPeriodRead();
  f.AdvStringGrid1->SetText(1, 3, "77");
  Key(Qt::Key_F2);
  // The tone is heard as the command first returns to the current period.
  EXPECT_THAT(beeper.beeps, ElementsAre(testing_fakes::Beep{800, 100}));
  // The 77 typed over the other period never reaches the file, which still holds 3.
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 3);
  EXPECT_EQ(f.state().OtherPeriodShown, 0);
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
}

TEST_F(Form1ExtractsTest, ADocumentThatCannotBeCreatedEndsTheProgramWithMinusOne) {
  WriteReport(kUnitA, {{1, 1, 1, 3}});
  // A folder under the document's name makes it impossible to create that document as a file.
  std::filesystem::create_directory(Document(ExtractDocumentNames(UnitExtract::SelectedCells)[0]));
  TForm1& f = Start();
  Type(1, 1, "8");
  Key(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 8);  // the save ran first
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(boxes.shown.empty());
  (void)f;
}

}  // namespace
}  // namespace tervalo
