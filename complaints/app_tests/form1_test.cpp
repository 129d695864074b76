// The main window driven as a user drives it: start-up, the selector, the two forms,
// the locked cells and the ways out.
#include "complaints/app/form1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <memory>
#include <vector>

#include "complaints/forms/form_layouts.h"
#include "complaints/app/form1_check.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/units.h"
#include "testing/accessible_table.h"
#include "testing/fakes.h"
#include "testing/shown_cells.h"
#include "testing/temp_folder.h"
#include "workbench/gui/qt_text.h"
#include "workbench/core/error_log.h"
#include "workbench/core/write_failure.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

constexpr int kUnitA = 10;
constexpr int kUnitB = 50;

class Form1Test : public WindowTest {
 protected:
  // Unit A, whose file cannot be written once shown, and 42 typed into (4, 8) of
  // form 1 (StartUnableToSave).
  static constexpr TypedCell kUnsaved{kUnitA, 4, 8};
};

TEST_F(Form1Test, StartUpProbesEntriesZeroToOneHundred) {
  struct Case {
    std::vector<int> files;
    int selected;
    bool gridEnabled;
  };
  const Case cases[] = {
      {{3, 50}, 50, true},
      {{0}, 0, true},
      {{100, 101}, 100, true},
      {{103}, kCountryLevel, false},
      {{}, kCountryLevel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    for (const int unit : c.files) WriteReport(unit, 1, 2, 1, unit + 1);
    TForm1& f = Start();
    EXPECT_EQ(f.state().SelectedUnit, c.selected);
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), c.selected);
    EXPECT_EQ(f.state().LoadedUnit, c.selected);
    EXPECT_EQ(f.AdvStringGrid1->IsEnabled(), c.gridEnabled);
    EXPECT_EQ(f.state().CurrentTable, 1);
    EXPECT_EQ(f.state().ShownTable, 1);
    EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), c.gridEnabled ? std::to_string(c.selected + 1) : "");
    EXPECT_TRUE(f.MainMenu1->IsDefault("Brannoc11"));
    form.reset();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, StartUpRemovesTheLeftoversOfKilledSavesOnly) {
  CheckStartUpRemovesTheLeftoversOfKilledSavesOnly(kUnitA, {"Sehvler.txt", "eksport.doc", "Xususi chxarish.doc"});
}

TEST_F(Form1Test, StartUpRemovesAnUpdatesDownloadLeftBehind) {
  CheckStartUpRemovesAnUpdatesDownloadLeftBehind("Project11.tmp");
}

TEST_F(Form1Test, TheBusyCursorIsMadeReadyOnceTheWindowIsFirstIdle) {
  CheckTheBusyCursorIsMadeReadyOnceTheWindowIsFirstIdle();
}

TEST_F(Form1Test, UnitSwitchSavesTheUnitShownBeforeIntoItsFile) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitA);
  Type(4, 8, "42");
  Type(6, 2, "17", /*pressEnter=*/false);  // still in the editor
  Choose(kUnitB);
  EXPECT_EQ(CellInFile(kUnitA, 1, 4, 8), 42);
  EXPECT_EQ(CellInFile(kUnitA, 1, 6, 2), 17);
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 3);
  EXPECT_EQ(f.state().LoadedUnit, kUnitB);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 10), "");
  EXPECT_TRUE(f.AdvStringGrid1->hasFocus());

  // Unit B's report is empty: leaving it writes nothing.
  Choose(kUnitA);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kUnitB)));
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 10), "42");

  // The country level is never written by a switch; the comparison slot is.
  Choose(kCountryLevel);
  Type(1, 1, "5");
  Choose(kComparisonSlot);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kCountryLevel)));
  Type(1, 1, "8");
  Choose(kUnitA);
  EXPECT_EQ(TempFolder::ReadAll(dir / "mugayise_brannoc.dat").size(), BrannocImage::kBytes);
}

TEST_F(Form1Test, AUnitWhoseFileCannotBeWrittenKeepsItsFiguresOnScreen) {
  CheckAUnitWhoseFileCannotBeWrittenKeepsItsFiguresOnScreen(kUnsaved, kUnitB);
}

TEST_F(Form1Test, EveryCommandThatCannotWriteTheUnitsFileSaysSoNamingTheFile) {
  CheckEveryCommandThatCannotWriteTheUnitsFileSaysSoNamingTheFile(
      kUnsaved, kUnitB,
      {{"the share send", Chosen("Prokuroluundaxilibksizrindngndrm1")},
       {"a consolidation", ChosenUnrestricted("Xsusildirm1", "Mrkziaparatzrcml1")},
       {"the export", Chosen("N3")},
       {"the special extract", Chosen("Xsusixar1")}});
}

TEST_F(Form1Test, F5WhoseSaveFailedSaysSoAboveItsLines) {
  TForm1& f = StartUnableToSave(kUnsaved);
  EXPECT_TRUE(f.MainMenu1->Trigger("Birbiryoxlama1"));
  const std::vector<wb::ErrorLine>& lines = f.checking().log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, wb::UnsavedCheckNote(FolderInPlaceOf(kUnitA)));
  EXPECT_EQ(lines[0].colour, wb::LineColour::Red);
  EXPECT_EQ(lines[1].text, SelectorItemTexts[kUnitA]);
}

// Closing always saves: when the save fails it asks first; "no" keeps the window and
// its figures, and a later close saves them once the folder takes the file again.
TEST_F(Form1Test, ClosingWhenTheSaveFailsAsksAndNoKeepsTheWindowAndItsFigures) {
  CheckLeavingWhenTheSaveFailsAsksAndNoKeepsTheWindowAndItsFigures(kUnsaved, {[](TForm1& f) { f.close(); }});
}

// "Yes" leaves without saving, as leaving ends.
TEST_F(Form1Test, ClosingWithoutSavingWhenTheSaveFailsEndsAsLeavingEnds) {
  CheckLeavingWithoutSavingWhenTheSaveFailsEndsAsLeavingEnds(kUnsaved);
}

TEST_F(Form1Test, SelectorGestures) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  Type(2, 2, "9");
  emit f.ComboBox1->contextRequested();  // the next unit, after saving this one
  EXPECT_EQ(f.state().SelectedUnit, kUnitA + 1);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kUnitA + 1);
  EXPECT_EQ(f.state().LoadedUnit, kUnitA + 1);
  EXPECT_EQ(CellInFile(kUnitA, 1, 2, 2), 9);
  emit f.ComboBox1->characterTyped();
  EXPECT_EQ(f.state().SelectedUnit, kCountryLevel);
  EXPECT_EQ(f.state().LoadedUnit, kCountryLevel);
  // On the last entry the right-click saves the figures and stays.
  Choose(kComparisonSlot);
  Type(3, 3, "4");
  emit f.ComboBox1->contextRequested();
  EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(f.AdvStringGrid1->Text(3, 5), "4");
  EXPECT_TRUE(std::filesystem::exists(FileOf(kComparisonSlot)));
}

// The selector is no Tab stop, yet the keyboard reaches it and comes back. A unit
// switch gives the grid the focus, so a right-click, which switches, leaves the
// selector without it.
TEST_F(Form1Test, CtrlTabReachesTheSelectorAndCtrlShiftTabComesBack) {
  CheckCtrlTabBetweenGridAndSelector(kUnitA, /*switchFocusesGrid=*/true);
}

TEST_F(Form1Test, WithoutFilesTheKeyboardBeginsInTheSelector) {
  CheckWithoutFilesTheKeyboardBeginsInTheSelector(/*switchFocusesGrid=*/true);
}

TEST_F(Form1Test, WithoutFilesTheSelectorHasTheFocusAfterACommand) {
  CheckWithoutFilesTheSelectorHasTheFocusAfterChoosing("Cdvl11", {ByKeys(), ByMouse()});
}

// The grid is disabled at start-up without files.
TEST_F(Form1Test, TabAndShiftTabLeadOutOfTheDisabledGrid) {
  Start(Until::Active);
  CheckTabAndShiftTabLeadOutOfTheDisabledGrid([](TForm1&) {});
}

TEST_F(Form1Test, ACharacterTypedIntoTheFocusedSelectorShowsTheCountryLevel) {
  CheckACharacterTypedIntoTheSelectorShowsTheCountryLevel(kUnitA, {ByClickAndEsc(), ByCtrlTab()});
}

TEST_F(Form1Test, AfterAFailedSavesMessageTheFocusIsBackInTheGrid) {
  CheckTheFocusIsBackInTheGridAfterAFailedSavesMessage(kUnitA);
}

TEST_F(Form1Test, AfterPrintingFormsTheGridHasTheFocus) {
  const auto toPdf = [this] { TempFolder::WriteAll(dir / "brannoc.ini", "[print]\ntarget = pdf\n"); };
  for (const char* item : {"Exit1", "Print1"}) {
    SCOPED_TRACE(item);
    CheckTheGridHasTheFocusAfterChoosing(item, kUnitA, /*failingSave=*/false, {ByKeys(), ByMouse()},
                                         toPdf);
  }
}

// On the last entry a right-click only saves the figures shown: a write that fails is
// told as a unit switch tells it, and the figures and the unit stay.
TEST_F(Form1Test, ARightClickOnTheLastEntryTellsAFailedSave) {
  WriteReport(kComparisonSlot, 1, 1, 1, 3);
  TForm1& f = WindowTest::Start(Until::Active);
  Choose(kComparisonSlot);
  PutAFolderInPlaceOf(kComparisonSlot);
  Type(4, 8, "42");
  ClickSelector(Qt::RightButton);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{wb::WriteFailureMessage(FolderInPlaceOf(kComparisonSlot))});
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 10), "42");
}

TEST_F(Form1Test, SelectorColours) {
  const QColor red(Qt::red), blue(Qt::blue), fuchsia(0xFF, 0, 0xFF), green(0, 0x80, 0);
  for (int i = 0; i < kUnitCount; ++i) {
    QColor expected;
    if (i >= 2 && i <= 4) expected = red;
    if (i >= 70 && i <= 81) expected = fuchsia;
    if (i >= 82 && i <= 101) expected = green;
    if (i >= 102) expected = blue;
    EXPECT_EQ(TForm1::ComboBox1ItemColour(i), expected) << i;
  }
}

TEST_F(Form1Test, FormTwosCellsWithoutFiguresTakeNoTyping) {
  WriteReport(kUnitA, 2, 7, 28, 5);
  TForm1& f = Start();
  Type(3, 1, "7");  // form 1: every data cell takes figures
  EXPECT_EQ(f.AdvStringGrid1->Text(3, 3), "7");

  f.MainMenu1->Trigger("Cdvl11");
  EXPECT_TRUE(f.MainMenu1->IsDefault("Cdvl11"));
  EXPECT_EQ(f.AdvStringGrid1->Text(7, 30), "5");
  Type(3, 28, "7");
  EXPECT_EQ(f.AdvStringGrid1->Text(3, 30), "X");
  Type(7, 28, "9");
  EXPECT_EQ(f.AdvStringGrid1->Text(7, 30), "9");
  Type(3, 25, "1");
  EXPECT_EQ(f.AdvStringGrid1->Text(3, 27), "1");

  // Yellow covers every cell holding "X", in either form; the corner is green and bold.
  const auto x = f.AdvStringGrid1GetCellColor(3, 30);
  ASSERT_TRUE(x.has_value());
  EXPECT_EQ(x->background, QColor(Qt::yellow));
  EXPECT_EQ(x->text, QColor(Qt::yellow));
  f.MainMenu1->Trigger("Brannoc11");
  Type(2, 2, "X");
  EXPECT_EQ(f.AdvStringGrid1GetCellColor(2, 4)->background, QColor(Qt::yellow));
  const auto corner = f.AdvStringGrid1GetCellColor(0, 0);
  EXPECT_EQ(corner->text, QColor(0, 0x80, 0));
  EXPECT_TRUE(corner->bold);
  Choose(kUnitB);
  EXPECT_EQ(CellInFile(kUnitA, 2, 7, 28), 9);
  EXPECT_EQ(CellInFile(kUnitA, 2, 3, 28), 0);
  EXPECT_EQ(CellInFile(kUnitA, 1, 2, 2), 0);
  EXPECT_EQ(CellInFile(kUnitA, 2, 3, 25), 1);
}

// An assistive client finds either form as a table: its figures in their places, under
// the header words and beside the row titles the grid draws, as a table view's headers;
// form 2's cells without figures take no typing.
TEST_F(Form1Test, AnAssistiveClientReadsBothFormsCellByCell) {
  auto image = std::make_unique<BrannocImage>();
  image->at(1, 4, 8) = 42;
  image->at(2, 7, 28) = 5;
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));
  TForm1& f = Start();
  struct Case {
    const char* item;
    const wb::ViewLayout* layout;
    int column, row;
    const char* figure;
    const char* header;
  };
  const Case cases[] = {
      {"Brannoc11", &kForm1Layout, 4, 8, "42", "Müraciətlərin növü Təklif 4"},
      {"Cdvl11", &kForm2Layout, 7, 28, "5", "O cümlədən Kollektiv 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(f.MainMenu1->Trigger(c.item));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.AdvStringGrid1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    EXPECT_EQ(table->rowCount(), c.layout->rowCount - 3);
    EXPECT_EQ(table->columnCount(), c.layout->columnCount);
    QAccessibleInterface* figure = table->cellAt(c.row - 1, c.column);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(QAccessible::Value), c.figure);
    EXPECT_TRUE(figure->state().editable);
    const QList<QAccessibleInterface*> headers = figure->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), QString::fromUtf8(c.header));
    const QList<QAccessibleInterface*> titles = figure->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0]->text(QAccessible::Name),
              testing_fakes::AsRead(wb::gui::Shown(c.layout->rowTitles[c.row - 1])));
    EXPECT_EQ(testing_fakes::HeaderProblems(*f.AdvStringGrid1), std::vector<std::string>{});
  }
  QAccessibleInterface* noFigure =
      QAccessible::queryAccessibleInterface(f.AdvStringGrid1)->tableInterface()->cellAt(28 - 1, 3);
  EXPECT_EQ(noFigure->text(QAccessible::Value), "X");
  EXPECT_TRUE(noFigure->state().readOnly);
}

// At both screen sizes (maximized windows of 1400 × 900 and 1600 × 1000) both forms draw
// their header words and row titles whole, and none smaller than its cell needs.
TEST_F(Form1Test, BothFormsShowTheirHeaderWordsWhole) {
  TForm1& f = Start();
  for (const QSize window : {QSize(1400, 900), QSize(1600, 1000)}) {
    f.resize(window);  // room for the widest grid, as on a maximized window
    for (const char* item : {"Brannoc11", "Cdvl11"}) {
      SCOPED_TRACE(testing::Message() << item << " in " << window.width());
      ASSERT_TRUE(f.MainMenu1->Trigger(item));
      QApplication::processEvents();
      EXPECT_EQ(testing_fakes::CutFixedTexts(*f.AdvStringGrid1), std::vector<std::string>{});
      EXPECT_EQ(testing_fakes::OvershrunkFixedTexts(*f.AdvStringGrid1), std::vector<std::string>{});
    }
  }
}

TEST_F(Form1Test, MenuAsTheFormHasIt) {
  TForm1& f = Start();
  wb::gui::CommandTable& menu = *f.MainMenu1;
  EXPECT_EQ(menu.Caption("Cdvl11"), "Brannoc -2           ");
  EXPECT_TRUE(menu.Action("Cdvl11")->isChecked());
  EXPECT_EQ(menu.Caption("Brannocforialarnnkompteryklnmsi1"), " \"Brannoc\" formalarının kompüterə yüklənməsi ");
  EXPECT_TRUE(menu.IsDefault("Prokuroluundaxilibksizrindngndrm1"));
  EXPECT_TRUE(menu.IsDefault("Respublikazrbtnformalarcml1"));
  EXPECT_FALSE(menu.IsEnabled("Nqliyyatpolisizrcml1"));
  EXPECT_EQ(menu.Shortcut("Hamsnvvlkiaylamqayisel1"), QKeySequence(Qt::Key_F3));
  // Hidden items still answer their keys while enabled.
  int fired = 0;
  menu.SetHandler("Etiyatvasitilavtomatikgndrm1", [&] { ++fired; });
  menu.SetHandler("Mrkziaparatdanhesabatgndrmancaqaparatn1", [&] { fired += 10; });
  menu.SetHandler("Umumigemleme1", [&] { fired += 100; });
  Key(Qt::Key_F11);
  Key(Qt::Key_F12);
  Key(Qt::Key_F9);
  EXPECT_EQ(fired, 111);
  EXPECT_FALSE(menu.IsVisible("Etiyatvasitilavtomatikgndrm1"));
  EXPECT_FALSE(menu.IsVisible("Umumigemleme1"));
}

TEST_F(Form1Test, ClosingSavesTheSelectedUnitEvenTheCountryLevelAndEndsWithMinusOne) {
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kCountryLevel);
  f.AdvStringGrid1->SetEnabled(true);
  Type(5, 5, "8");
  f.close();
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_EQ(CellInFile(kCountryLevel, 1, 5, 5), 8);
}

TEST_F(Form1Test, ClosingWithAnEmptyReportWritesNothing) {
  TForm1& f = Start();
  f.close();
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_FALSE(std::filesystem::exists(FileOf(kCountryLevel)));
}

TEST_F(Form1Test, LeavingWithoutSavingSavesNothing) { CheckLeavingWithoutSavingSavesNothing(kUnitA); }

TEST_F(Form1Test, FinalSaveWritesEvenAnEmptyReport) {
  TForm1& f = Start();
  f.MainMenu1->Trigger("Yekunformanyaddasaxla1");
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kCountryLevel)), std::string(BrannocImage::kBytes, '\0'));
  EXPECT_TRUE(ender.codes.empty());
}

}  // namespace
}  // namespace brannoc
