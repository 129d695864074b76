// The main window driven as a user drives it: start-up, menus, keys, the selector.
#include "statistics/app/form1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "statistics/app/form1_print.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "testing/fake_machine.h"
#include "testing/accessible_table.h"
#include "testing/fakes.h"
#include "testing/shown_cells.h"
#include "testing/temp_folder.h"
#include "testing/watched_fifo.h"
#include "workbench/gui/program_start.h"
#include "workbench/gui/qt_text.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/write_failure.h"

namespace tervalo {
namespace {

constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class Form1Test : public WindowTest {
 protected:
  Form1Test() { clock.date = {2026, 10, 13}; }

  TForm1& Start(std::optional<wb::Date> date = std::nullopt) {
    if (date) clock.date = *date;
    return WindowTest::Start();
  }

  // Unit A, whose file cannot be written once shown, and 42 typed into (4, 9) of
  // table 1 (StartUnableToSave).
  static constexpr TypedCell kUnsaved{kUnitA, 4, 9};
};

TEST_F(Form1Test, StartUpSelectsTheLastUnitWhoseCurrentFileExists) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  WriteReport(kUnitB, 1, 2, 1, 7);
  TForm1& f = Start();
  EXPECT_EQ(f.state().SelectedUnit, kUnitB);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kUnitB);
  EXPECT_EQ(f.state().LoadedUnit, kUnitB);
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "7");
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
  EXPECT_EQ(f.state().CurrentTable, 1);
  EXPECT_EQ(f.state().ShownTable, 1);
  EXPECT_EQ(f.state().FirstColumnExtraWidth, 70);
  EXPECT_EQ(f.Label3->text().toStdString(), "00-00-00-00-00-00\n");
}

TEST_F(Form1Test, StartUpTakesTheComparisonSlotWhenItsFileExists) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  WriteReport(kComparisonSlot, 1, 1, 1, 4);
  EXPECT_EQ(Start().state().SelectedUnit, kComparisonSlot);
}

TEST_F(Form1Test, WithoutFilesTheCountryLevelIsShownInADisabledGridUntilAUnitIsChosen) {
  TForm1& f = Start();
  EXPECT_EQ(f.state().SelectedUnit, kCountryLevel);
  EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
  Choose(kUnitA);
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
  EXPECT_EQ(f.state().LoadedUnit, kUnitA);
}

TEST_F(Form1Test, MonthRules) {
  struct Case {
    int month;
    bool formaMenuVisible, printVisible, printEnabled, monthLabelVisible;
    int table;
    const char* monthLabel;
  };
  const Case cases[] = {
      {1, false, false, false, false, 2, " dekabr"},
      {7, false, true, false, false, 2, "?yun"},
      {10, true, true, true, true, 1, "Sentyabr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    TForm1& f = Start(wb::Date{2026, c.month, 3});
    EXPECT_EQ(f.MainMenu1->IsVisible("Forma1EM1"), c.formaMenuVisible);
    EXPECT_EQ(f.MainMenu1->IsVisible("N1EMformasnapet1"), c.printVisible);
    EXPECT_EQ(f.MainMenu1->IsEnabled("N1EMformasnapet1"), c.printEnabled);
    EXPECT_EQ(f.MainMenu1->IsReachable("N1EM1"), c.formaMenuVisible);
    EXPECT_EQ(f.Label9->isVisibleTo(&f), c.monthLabelVisible);
    EXPECT_EQ(f.Label9->text().toStdString(), c.monthLabel);
    EXPECT_EQ(f.state().CurrentTable, c.table);
    EXPECT_EQ(f.state().ShownTable, c.table);
    form.reset();
  }
}

TEST_F(Form1Test, SwitchingUnitsSavesTheFiguresTypedAtTheirOffset) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitA);
  Type(4, 9, "42");
  Choose(kUnitB);
  EXPECT_EQ(CellInFile(kUnitA, 1, 4, 9), 42);
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 3);
  EXPECT_EQ(f.state().LoadedUnit, kUnitB);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 11), "");
  // Back again: the figures are there.
  Choose(kUnitA);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 11), "42");
}

TEST_F(Form1Test, AUnitWhoseFileCannotBeWrittenKeepsItsFiguresOnScreen) {
  CheckAUnitWhoseFileCannotBeWrittenKeepsItsFiguresOnScreen(kUnsaved, kUnitB);
}

TEST_F(Form1Test, EveryCommandThatCannotWriteTheUnitsFileSaysSoNamingTheFile) {
  testing_fakes::FakeMachineIdentity machine;
  CheckEveryCommandThatCannotWriteTheUnitsFileSaysSoNamingTheFile(
      kUnsaved, kUnitB,
      {{"the share send", Chosen("OneDrive1")},
       {"a consolidation", ChosenUnrestricted("Shvixanalarhazrkiformadagstr1", "MarApcelmele1")},
       {"the previous period", Chosen("vvlkiaygstr1")},
       {"the half-year comparison", Chosen("N6ayliqlamugayise1")},
       {"an extract", Chosen("Forma1EMden1")}},
      [&machine](TForm1& f) { f.printing().machine = &machine; });
}

// F5 whose save failed lists the figures on screen, which the file does not hold:
// its first line says so, in red, in the window and in "Sehvler.txt".
TEST_F(Form1Test, F5WhoseSaveFailedSaysSoAboveItsLines) {
  TForm1& f = StartUnableToSave(kUnsaved);
  EXPECT_TRUE(f.MainMenu1->Trigger("Birbiryoxlama1"));
  const std::string note = wb::UnsavedCheckNote(FolderInPlaceOf(kUnitA));
  const std::vector<wb::ErrorLine>& lines = f.errorLog().Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, note);
  EXPECT_EQ(lines[0].colour, wb::LineColour::Red);
  EXPECT_EQ(lines[1].text, SelectorItemTexts[kUnitA]);
  EXPECT_EQ(lines[1].colour, wb::LineColour::Blue);
  const std::string noteLine = wb::cp1251::Encode(note) + "\r\n";
  EXPECT_EQ(testing_fakes::TempFolder::ReadAll(dir / "Sehvler.txt").substr(0, noteLine.size()), noteLine);
}

// Leaving (the close box, Alt+F4, "Cixis") when the save fails asks first: "no" keeps
// the window and its figures, and a later close saves them once the folder takes the
// file again.
TEST_F(Form1Test, LeavingWhenTheSaveFailsAsksAndNoKeepsTheWindowAndItsFigures) {
  CheckLeavingWhenTheSaveFailsAsksAndNoKeepsTheWindowAndItsFigures(
      kUnsaved, {[](TForm1& f) { f.close(); }, Chosen("Exit1")});
}

TEST_F(Form1Test, LeavingWithoutSavingWhenTheSaveFailsEndsAsLeavingEnds) {
  CheckLeavingWithoutSavingWhenTheSaveFailsEndsAsLeavingEnds(kUnsaved);
}

TEST_F(Form1Test, AFigureLeftInAnOpenEditorIsSavedToo) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  Start();
  Type(2, 2, "17", /*pressEnter=*/false);
  Choose(kUnitB);
  EXPECT_EQ(CellInFile(kUnitA, 1, 2, 2), 17);
}

TEST_F(Form1Test, SwitchingAwayFromTheCountryLevelOrAnEmptyReportWritesNothing) {
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kCountryLevel);
  f.AdvStringGrid1->SetEnabled(true);
  Type(1, 1, "5");
  Choose(kUnitA);  // leaves the country level: not written
  EXPECT_FALSE(std::filesystem::exists(FileOf(kCountryLevel)));
  Choose(kUnitB);  // unit A's report is empty: not written
  EXPECT_FALSE(std::filesystem::exists(FileOf(kUnitA)));
}

TEST_F(Form1Test, SelectorGestures) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  emit f.ComboBox1->contextRequested();
  EXPECT_EQ(f.state().SelectedUnit, kUnitA + 1);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kUnitA + 1);
  EXPECT_EQ(f.state().LoadedUnit, kUnitA + 1);
  emit f.ComboBox1->characterTyped();
  EXPECT_EQ(f.state().SelectedUnit, kCountryLevel);
  EXPECT_EQ(f.state().LoadedUnit, kCountryLevel);
  // On the last entry the right-click has nowhere to go.
  Choose(kComparisonSlot);
  emit f.ComboBox1->contextRequested();
  EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
}

// The selector is no Tab stop, yet the keyboard reaches it and comes back.
TEST_F(Form1Test, CtrlTabReachesTheSelectorAndCtrlShiftTabComesBack) {
  CheckCtrlTabBetweenGridAndSelector(kUnitA, /*switchFocusesGrid=*/false);
}

TEST_F(Form1Test, ACharacterTypedIntoTheFocusedSelectorShowsTheCountryLevel) {
  CheckACharacterTypedIntoTheSelectorShowsTheCountryLevel(kUnitA, {ByRightClick(), ByClickAndEsc(), ByCtrlTab()});
}

TEST_F(Form1Test, AfterAFailedSavesMessageTheFocusIsBackInTheGrid) {
  CheckTheFocusIsBackInTheGridAfterAFailedSavesMessage(kUnitA);
}

// The print is an item of the menu bar itself; "Cıxış" answered No keeps the window.
TEST_F(Form1Test, AfterPrintingAndLeavingAnsweredNoTheGridHasTheFocus) {
  const auto toPdf = [this] { testing_fakes::TempFolder::WriteAll(dir / "tervalo.ini", "[print]\ntarget = pdf\n"); };
  for (const bool failingSave : {false, true}) {
    SCOPED_TRACE(failingSave ? "the file cannot be written" : "the file is written");
    CheckTheGridHasTheFocusAfterChoosing("N1EMformasnapet1", kUnitA, failingSave, {ByKeys(), ByMouse()},
                                         toPdf);
  }
  CheckTheGridHasTheFocusAfterChoosing("Exit1", kUnitA, /*failingSave=*/true, {ByKeys(), ByMouse()});
}

TEST_F(Form1Test, WithoutFilesTheKeyboardBeginsInTheSelector) {
  CheckWithoutFilesTheKeyboardBeginsInTheSelector(/*switchFocusesGrid=*/false);
}

TEST_F(Form1Test, WithoutFilesTheSelectorHasTheFocusAfterACommand) {
  CheckWithoutFilesTheSelectorHasTheFocusAfterChoosing("N2E1", {ByKeys(), ByMouse()});
}

// The grid is disabled at start-up without files and by the print of Forma 1-EM.
TEST_F(Form1Test, TabAndShiftTabLeadOutOfTheDisabledGrid) {
  WindowTest::Start(Until::Active);
  CheckTabAndShiftTabLeadOutOfTheDisabledGrid([](TForm1&) {});
  form.reset();

  testing_fakes::TempFolder::WriteAll(dir / "tervalo.ini", "[print]\ntarget = pdf\n");
  WriteReport(kUnitA, 1, 1, 1, 3);
  WindowTest::Start(Until::Active, [](TForm1& shown) {
    shown.resize(std::max(shown.width(), shown.menuBar()->sizeHint().width() + 40), shown.height());
  });
  CheckTabAndShiftTabLeadOutOfTheDisabledGrid([this](TForm1& f) {
    f.AdvStringGrid1->setFocus();
    ChooseByKeys("N1EMformasnapet1");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return Focused() == f.AdvStringGrid1; }));
  });
}

TEST_F(Form1Test, SelectorColours) {
  const QColor red(Qt::red), blue(Qt::blue), fuchsia(Qt::magenta), green(0, 0x80, 0);
  EXPECT_EQ(TForm1::ComboBox1ItemColour(70), red);
  EXPECT_EQ(TForm1::ComboBox1ItemColour(24), red);
  EXPECT_EQ(TForm1::ComboBox1ItemColour(4), blue);
  for (int i = 71; i <= 82; ++i) EXPECT_EQ(TForm1::ComboBox1ItemColour(i), fuchsia) << i;
  for (int i = 83; i <= 102; ++i) EXPECT_EQ(TForm1::ComboBox1ItemColour(i), blue) << i;
  for (int i = 103; i <= 106; ++i) EXPECT_EQ(TForm1::ComboBox1ItemColour(i), green) << i;
  EXPECT_FALSE(TForm1::ComboBox1ItemColour(1).isValid());
  EXPECT_FALSE(TForm1::ComboBox1ItemColour(3).isValid());
}

TEST_F(Form1Test, ShortcutRules) {
  TForm1& f = Start();
  // The hidden sending items answer their keys; special conditions shows them.
  EXPECT_FALSE(f.MainMenu1->IsVisible("Etiyatvasitilavtomatikgndrm1"));
  int fired = 0;
  f.MainMenu1->SetHandler("Etiyatvasitilavtomatikgndrm1", [&] { ++fired; });
  f.MainMenu1->SetHandler("Mrkziaparatdanhesabatgndrmancaqaparatn1", [&] { fired += 10; });
  Key(Qt::Key_F11);
  Key(Qt::Key_F12);
  EXPECT_EQ(fired, 11);
  EXPECT_FALSE(f.MainMenu1->IsEnabled("Arxivitmizl1"));
  Key(Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(f.state().RestrictedMode, 0);
  EXPECT_TRUE(f.MainMenu1->IsVisible("Etiyatvasitilavtomatikgndrm1"));
  EXPECT_TRUE(f.MainMenu1->IsVisible("Mrkziaparatdanhesabatgndrmancaqaparatn1"));
  EXPECT_TRUE(f.MainMenu1->IsEnabled("Arxivitmizl1"));
  // A disabled item, or one under a disabled menu, does not fire.
  f.MainMenu1->SetHandler("Umumigemleme1", [&] { fired += 100; });
  Key(Qt::Key_F9);
  f.MainMenu1->SetEnabled("Yoxlama1", false);
  f.MainMenu1->SetHandler("Birbiryoxlama1", [&] { fired += 1000; });
  Key(Qt::Key_F5);
  EXPECT_EQ(fired, 11);
}

TEST_F(Form1Test, InsShowsTableOneEvenWhileTheFormaMenuIsHidden) {
  TForm1& f = Start(wb::Date{2026, 1, 10});
  ASSERT_EQ(f.state().CurrentTable, 2);
  f.AdvStringGrid1->setFocus();
  Key(Qt::Key_Insert);
  EXPECT_EQ(f.state().CurrentTable, 1);
  EXPECT_EQ(f.state().GridViewWidth, 1250);
}

TEST_F(Form1Test, GridSizeCommands) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  Type(1, 2, "9", /*pressEnter=*/false);  // an open editor must not take Shift+Ins
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(f.state().GridViewWidth, 1590);
  EXPECT_EQ(f.state().GridViewHeight, 830);
  EXPECT_EQ(f.AdvStringGrid1->width(), 1590);
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 4), "9");
  Key(Qt::Key_Insert);
  EXPECT_EQ(f.state().GridViewWidth, 1490);
  EXPECT_EQ(f.state().GridViewHeight, 760);
  for (int i = 0; i < 20; ++i) f.WIDEscreen1Click();
  EXPECT_GE(f.AdvStringGrid1->width(), 200);  // the grid stays usable
  EXPECT_GE(f.AdvStringGrid1->height(), 120);
}

// An assistive client finds the table on screen as a table: its figures in their places,
// under the header words and beside the row titles the grid draws, as a table view's
// headers, and the cell that takes the typing; in every table.
TEST_F(Form1Test, AnAssistiveClientReadsTheTableOnScreenCellByCell) {
  WriteReport(kUnitA, 1, 3, 5, 12.5);
  TForm1& f = Start();
  ASSERT_EQ(f.state().ShownTable, 1);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.AdvStringGrid1);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::Table);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 30);
  EXPECT_EQ(table->columnCount(), 11);

  const std::vector<const ViewLayout*> layouts = AllTableLayouts();
  const ViewLayout& layout =
      **std::find_if(layouts.begin(), layouts.end(), [](const ViewLayout* l) { return l->table == 1; });
  QAccessibleInterface* figure = table->cellAt(5 - 1, 3);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->text(QAccessible::Value), "12.5");
  const QList<QAccessibleInterface*> headers = figure->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0]->text(QAccessible::Name), "Təhqiq 3");  // merged over two header rows, and the label
  EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
  const QList<QAccessibleInterface*> titles = figure->tableCellInterface()->rowHeaderCells();
  ASSERT_EQ(titles.size(), 1);
  EXPECT_EQ(titles[0]->text(QAccessible::Name), wb::gui::Shown(layout.rowTitles[4]));
  EXPECT_EQ(titles[0]->role(), QAccessible::RowHeader);

  Type(3, 5, "7", /*pressEnter=*/false);
  QAccessibleInterface* typed = table->cellAt(5 - 1, 3);
  EXPECT_EQ(typed->text(QAccessible::Value), "7");
  EXPECT_TRUE(typed->state().selected);
  EXPECT_TRUE(typed->state().focused);
  EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{typed});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  // Forma 2-E's fourth column: a header word merged over seven columns from the third,
  // the column's own words, its label.
  const ViewLayout& forma2E =
      **std::find_if(layouts.begin(), layouts.end(), [](const ViewLayout* l) { return l->table == 2; });
  const auto headerText = [&forma2E](int column, int row) {
    for (const HeaderText& h : forma2E.headers)
      if (h.column == column && h.row == row) return wb::gui::Shown(h.text).trimmed();
    return QString();
  };
  f.ShowTableView(2);
  const QString words = headerText(3, 0) + " " + headerText(4, 1) + " 4";
  EXPECT_EQ(table->columnDescription(4), words);
  const QList<QAccessibleInterface*> merged = table->cellAt(0, 4)->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(merged.size(), 1);
  EXPECT_EQ(merged[0]->text(QAccessible::Name), words);
  EXPECT_EQ(table->cellAt(0, 3)->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name),
            headerText(3, 0) + " " + headerText(3, 1) + " 3");

  for (const ViewLayout* l : layouts) {
    SCOPED_TRACE(testing::Message() << "table " << l->table);
    f.ShowTableView(l->table);
    EXPECT_EQ(testing_fakes::HeaderProblems(*f.AdvStringGrid1), std::vector<std::string>{});
  }
}

// At both screen sizes (a maximized window of 1400 × 900 with the grid's own size, and
// of 1600 × 1000 with the wide screen format) every table draws its header words and row
// titles whole, descents included, and none smaller than its cell needs.
TEST_F(Form1Test, EveryTableShowsItsHeaderWordsWholeAndTable36ItsRows) {
  // Header cells with a word long for its column ("Prokurorluq" of table 42 led by a
  // blank) or rows higher than their text needs: whole, at no smaller size than fits.
  struct Cell {
    int table, column, row;
  };
  constexpr Cell kFoundCells[] = {{42, 1, 0}, {2, 9, 1},  {2, 11, 1}, {2, 12, 1}, {12, 0, 0},
                                  {12, 1, 0}, {12, 3, 0}, {14, 1, 0}, {30, 1, 0}, {30, 5, 1}};
  struct Screen {
    QSize window;
    void (TForm1::*gridSize)();
  };
  TForm1& f = Start();
  const wb::gui::ReportGridWidget& grid = *f.AdvStringGrid1;
  for (const Screen& screen : {Screen{{1400, 900}, nullptr}, Screen{{1600, 1000}, &TForm1::WIDEscreenformat1Click}}) {
    f.resize(screen.window);  // room for the widest grid, as on a maximized window
    if (screen.gridSize != nullptr) (f.*screen.gridSize)();
    for (const ViewLayout* layout : AllTableLayouts()) {
      SCOPED_TRACE(testing::Message() << "table " << layout->table << " in " << screen.window.width());
      f.ShowTableView(layout->table);
      QApplication::processEvents();
      EXPECT_EQ(testing_fakes::CutFixedTexts(grid), std::vector<std::string>{});
      EXPECT_EQ(testing_fakes::OvershrunkFixedTexts(grid), std::vector<std::string>{});
      for (int c = 0; c < grid.ColumnCount(); ++c) EXPECT_GE(grid.ShownFont(c, 0).pixelSize(), 8) << c;
      for (const Cell& cell : kFoundCells) {
        if (cell.table != layout->table) continue;
        const QFont font = grid.ShownFont(cell.column, cell.row);
        EXPECT_TRUE(testing_fakes::TextFits(font, testing_fakes::TextArea(grid, cell.column, cell.row),
                                            grid.ShownText(cell.column, cell.row)))
            << cell.column << "," << cell.row;
        EXPECT_GE(font.pixelSize(), testing_fakes::LargestFittingPixels(grid, cell.column, cell.row))
            << cell.column << "," << cell.row;
      }
      if (layout->table == 42) {
        EXPECT_EQ(grid.ShownText(1, 0).trimmed(), QStringLiteral("Prokurorluq"));
      }
    }
  }
  // The height of 170 shows the three data rows of table 36 below smaller header rows
  // (their column labels drawn smaller too).
  f.ShowTableView(36);
  QApplication::processEvents();
  EXPECT_EQ(f.AdvStringGrid1->height(), 170);
  EXPECT_TRUE(testing_fakes::AllRowsShow(*f.AdvStringGrid1));
  EXPECT_LT(f.AdvStringGrid1->ShownFont(1, 2).pixelSize(), f.AdvStringGrid1->ShownFont(0, 3).pixelSize());
  // Table 1's rows do not all show: its header rows keep the grid's font.
  f.ShowTableView(1);
  EXPECT_EQ(f.AdvStringGrid1->ShownFont(2, 2).pixelSize(), f.AdvStringGrid1->ShownFont(0, 3).pixelSize());
}

TEST_F(Form1Test, TheTicksOfTables20_39And30SurviveEveryClick) {
  TForm1& f = Start();
  for (const int table : {20, 39, 30}) {
    QAction* item = f.MainMenu1->Action(FindViewLayout(table)->menuItem);
    for (int click = 0; click < 3; ++click) item->trigger();
    EXPECT_TRUE(item->isChecked()) << table;
    EXPECT_EQ(f.state().CurrentTable, table);  // the click showed the table
  }
}

TEST_F(Form1Test, TablesKeepTheirFiguresAcrossViews) {
  clock.date = {2023, 5, 2};
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  Type(2, 3, "11");
  f.MainMenu1->Trigger("stintaqgediatndacinaytnticsinddynziyanndnilmsinintmini1");
  EXPECT_EQ(f.state().CurrentTable, 42);
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 5), "");
  EXPECT_EQ(f.AdvStringGrid1->Text(0, 0), "");  // table 1's corner is gone
  Type(3, 1, "2.5");
  f.MainMenu1->Trigger("N2E1");
  EXPECT_EQ(f.state().CurrentTable, 2);
  EXPECT_TRUE(f.MainMenu1->IsDefault("N2E1"));
  f.MainMenu1->Trigger("N1EM1");
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 5), "11");
  EXPECT_TRUE(f.MainMenu1->IsDefault("Forma1EM1"));
  EXPECT_EQ(f.book().images().WorkingImage.at(42, 3, 1), 2.5);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, YearGateOfTable42) {
  for (const int year : {2022, 2023}) {
    SCOPED_TRACE(year);
    boxes.shown.clear();
    clock.date = {year, 5, 2};
    WriteReport(kUnitA, 1, 2, 2, 1);
    TForm1& f = Start();
    Type(1, 1, "6");
    f.MainMenu1->Trigger("stintaqgediatndacinaytnticsinddynziyanndnilmsinintmini1");
    if (year == 2022) {
      ASSERT_EQ(boxes.Texts(), std::vector<std::string>{
                                   "Bu cədvəl 2023-cü ilin fevrlında aktiv olacaq və hər ay tərtib olunmalıdır"});
      EXPECT_EQ(f.state().CurrentTable, 1);
      EXPECT_EQ(f.state().ShownTable, 1);
      EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "6");
    } else {
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_EQ(f.state().CurrentTable, 42);
    }
    form.reset();
  }
}

TEST_F(Form1Test, ExitSavesWhileSaveOnExitIsOnAndEndsWithMinusOne) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  Type(5, 5, "8");
  f.close();
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_EQ(CellInFile(kUnitA, 1, 5, 5), 8);
}

TEST_F(Form1Test, ExitWithoutSavingSavesNothing) { CheckLeavingWithoutSavingSavesNothing(kUnitA); }

TEST_F(Form1Test, ExitAfterSaveOnExitWasClearedSavesOnlyWhatWasTypedSince) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  f.book().CheckedAsSaved();  // as after a check
  f.book().images().WorkingImage.at(1, 6, 6) = 4;  // not typed: not saved
  f.MainMenu1->Trigger("Exit1");
  EXPECT_EQ(CellInFile(kUnitA, 1, 6, 6), 0);
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
}

// The largest double is shown as 1.79769313486232E308, beyond the range: it reads
// back as the largest double, not as 0.
TEST_F(Form1Test, TheLargestNumbersKeepTheirValuesThroughATableSwitchACheckAndTheExit) {
  constexpr double kTop = std::numeric_limits<double>::max();
  auto image = std::make_unique<TervaloImage>();
  for (std::size_t i = 0; i < TervaloImage::kElements; ++i) (*image)[i] = kTop;
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));
  TForm1& f = Start();
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "1.79769313486232E308");
  f.MainMenu1->Trigger("N2E1");
  f.MainMenu1->Trigger("N1EM1");
  EXPECT_EQ(f.book().images().WorkingImage.at(1, 1, 1), kTop);
  f.MainMenu1->Trigger("Birbiryoxlama1");
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), kTop);
  f.close();
  EXPECT_EQ(testing_fakes::TempFolder::ReadAll(FileOf(kUnitA)),
            std::string(reinterpret_cast<const char*>(image->ToBytes().data()), TervaloImage::kBytes));
}

// A NaN makes the report's total NaN, which truncates to 0: the report is not empty,
// and the figures typed reach the file on the check and on the exit.
TEST_F(Form1Test, FiguresTypedIntoAReportHoldingANaNAreSaved) {
  clock.date = {2026, 3, 13};
  auto image = std::make_unique<TervaloImage>();
  image->at(1, 1, 1) = 5;
  image->at(20, 3, 3) = std::nan("");
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));
  auto february = std::make_unique<TervaloImage>();
  february->at(1, 1, 1) = 6;
  ASSERT_TRUE(february->WriteFile(dir / DataFileName(UnitList[kUnitA].key, CurrentPeriodSuffix(2))));
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitA);
  Type(1, 1, "7");
  f.MainMenu1->Trigger("Birbiryoxlama1");
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 7);
  EXPECT_EQ(f.book().images().WorkingImage.at(1, 1, 1), 7);
  Type(1, 1, "8");
  f.close();
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 8);
  EXPECT_TRUE(std::isnan(CellInFile(kUnitA, 20, 3, 3)));
}

TEST_F(Form1Test, StartUpRemovesTheLeftoversOfKilledSavesOnly) {
  CheckStartUpRemovesTheLeftoversOfKilledSavesOnly(
      kUnitA, {"Sehvler.txt", "eksport.doc", "1EM formasindan chxarishlar.doc", "yeni cedvel 2021.doc"});
}

// A FIFO named as a unit's data file is a file that does not open wherever it is read,
// and never keeps the window waiting for a writer: the start passes over it, the check
// of all units reads nothing from it, the unit shows an empty report, and its save
// puts a plain file in the FIFO's place; the window ends when it is closed.
TEST_F(Form1Test, AFifoInPlaceOfAUnitsFileIsAFileThatDoesNotOpen) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  const testing_fakes::WatchedFifo fifo(FileOf(kUnitB));
  TForm1& f = Start();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.state().SelectedUnit, kUnitA);
  ASSERT_TRUE(Trigger("Hamsnvvlkiaylamqayisel1"));
  Choose(kUnitB);
  EXPECT_EQ(f.state().LoadedUnit, kUnitB);
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "");
  Type(2, 2, "6");
  ASSERT_TRUE(Trigger("Yekunformanyaddasaxla1"));
  EXPECT_EQ(CellInFile(kUnitB, 1, 2, 2), 6);
  f.close();
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_FALSE(fifo.FreedAReader());
}

// A second copy started on the folder where the window works says so, naming the
// folder, and ends with its own exit status before it starts: it removes and writes
// nothing there, so the figure the first copy saves while the second would run is the
// file's once the second has ended.
TEST_F(Form1Test, ASecondCopyOnTheSameFolderSaysSoAndEndsWithoutWritingAnything) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  const int firstEnded = wb::gui::RunAloneOnFolder(dir.path(), "tervalo", boxes, [&] {
    TForm1& first = Start();
    const testing_fakes::AtomicWriteLeftovers leftovers(FileOf(kUnitA));
    bool firstSaved = false;
    const auto firstSaves = [&] {
      Type(5, 5, "8");
      EXPECT_TRUE(Trigger("Yekunformanyaddasaxla1"));
      firstSaved = true;
    };
    testing_fakes::FakeMessageBoxes secondBoxes;
    testing_fakes::FakeProcessEnder secondEnder;
    FormServices secondServices = services;
    secondServices.messageBoxes = &secondBoxes;
    secondServices.processEnder = &secondEnder;
    bool secondRan = false;
    const int secondEnded = wb::gui::RunAloneOnFolder(dir.path(), "tervalo", secondBoxes, [&] {
      // What the second copy would do: start on the folder, and leave it (saving the
      // report it loaded) after the first has saved.
      secondRan = true;
      TForm1 second(secondServices);
      firstSaves();
      second.close();
      return 0;
    });
    if (!firstSaved) firstSaves();
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(secondEnded, wb::gui::kFolderTakenExitStatus);
    EXPECT_EQ(secondBoxes.Texts(), std::vector<std::string>{wb::gui::FolderTakenMessage(dir.path())});
    EXPECT_NE(secondBoxes.Texts().front().find(dir.path().string()), std::string::npos);
    EXPECT_EQ(CellInFile(kUnitA, 1, 5, 5), 8);
    EXPECT_TRUE(std::filesystem::exists(leftovers.killed));
    EXPECT_TRUE(std::filesystem::exists(dir / ".tervalo.lock"));
    first.close();
    return 5;
  });
  EXPECT_EQ(firstEnded, 5);
  EXPECT_TRUE(boxes.shown.empty());
  // brannoc on the folder keeps nobody out; a copy started once the first has ended runs.
  for (const char* program : {"brannoc", "tervalo"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(wb::gui::RunAloneOnFolder(dir.path(), program, boxes, [] { return 7; }), 7);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, StartUpRemovesAnUpdatesDownloadLeftBehind) {
  CheckStartUpRemovesAnUpdatesDownloadLeftBehind("Project1.tmp");
}

TEST_F(Form1Test, TheBusyCursorIsMadeReadyOnceTheWindowIsFirstIdle) {
  CheckTheBusyCursorIsMadeReadyOnceTheWindowIsFirstIdle();
}

TEST_F(Form1Test, FinalSaveWritesEvenAnEmptyReport) {
  TForm1& f = Start();
  f.MainMenu1->Trigger("Yekunformanyaddasaxla1");
  EXPECT_TRUE(std::filesystem::exists(FileOf(kCountryLevel)));
}

TEST_F(Form1Test, MacTextShowsTheStampOfTheLoadedReport) {
  auto image = std::make_unique<TervaloImage>();
  const double mac[] = {0x00, 0x1A, 0x2B, 0xC4, 0x5, 0xFF};
  for (int i = 1; i <= 6; ++i) image->at(29, i, 2) = mac[i - 1];
  ASSERT_TRUE(image->WriteFile(FileOf(kUnitA)));
  TForm1& f = Start();
  EXPECT_EQ(f.Label3->text().toStdString(), "00-1A-2B-C4-05-FF\n");
}

}  // namespace
}  // namespace tervalo
