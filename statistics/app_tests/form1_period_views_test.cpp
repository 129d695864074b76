// The period views in the real window: F8 and F7, the half-year comparison and the
// listing against the half-year reports.
#include <gtest/gtest.h>

#include <memory>

#include "statistics/app/form1.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/period.h"
#include "statistics/model/period_views.h"
#include "statistics/model/units.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

using testing_fakes::Beep;
using testing_fakes::TempFolder;

// Tests of the period views in the real window: F8 shows the annual report, F7 returns, the
// previous-month view, the half-year comparison, and the listing against half-year reports. Each
// unit and period has a file named by DataFileName from the unit key and a suffix. The current
// period's file is what WindowTest::FileOf gives, and these tests check that another period's
// figures never overwrite it. While another period is shown the window turns red, Label9 names
// that period and the menu groups kPeriodViewGroupA and B are disabled. OtherPeriodShown,
// PreviousPeriodView, LoadedUnit and SaveOnExit follow these changes.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;
constexpr std::string_view kHalfYear = "_6 aylig-hesabat.stat";

class Form1PeriodViewsTest : public WindowTest {
 protected:
  Form1PeriodViewsTest() { clock.date = {2026, 10, 13}; }

  // Gives the file of any period for a unit, chosen by the suffix.
  std::filesystem::path FileOf(int unit, std::string_view suffix) const {
    return dir / DataFileName(UnitList[static_cast<std::size_t>(unit)].key, suffix);
  }
  // Gives the file the window loads and saves as current: with the clock in October that is the
  // "_sentyabr.stat" file.
  std::filesystem::path CurrentFileOf(int unit) const { return WindowTest::FileOf(unit); }
  void Write(int unit, std::string_view suffix, std::initializer_list<Figure> figures) const {
    WriteImage(FileOf(unit, suffix), figures);
  }

  QColor WindowColour() const { return form->palette().color(QPalette::Window); }
  // The result is true only when every item is in the given state. An empty list also gives true.
  bool AllEnabled(std::span<const std::string_view> items, bool enabled) const {
    for (const std::string_view item : items)
      if (form->MainMenu1->IsEnabled(item) != enabled) return false;
    return true;
  }
};

// kRed is the window colour while another period is on screen; kLight is the colour otherwise.
const QColor kRed(Qt::red);
const QColor kLight(0xE3, 0xE3, 0xE3);

TEST_F(Form1PeriodViewsTest, F8ShowsTheAnnualReportInFebruaryAndF7ComesBack) {
  // In February the current file is January's, and F8 can show the annual report.
  clock.date = {2026, 2, 9};
  Write(kUnitA, "_yanvar.stat", {{1, 1, 1, 3}});
  Write(kUnitA, "_Illik-hesabat.stat", {{1, 2, 1, 40}, {1, 3, 9, 7}});
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitA);
  ASSERT_EQ(WindowColour(), kLight);
  ASSERT_FALSE(f.MainMenu1->IsEnabled("Umumigemleme1"));
  // The current file's bytes are kept so the test can show that F7 returns without rewriting it.
  const std::string current = TempFolder::ReadAll(CurrentFileOf(kUnitA));

  f.AdvStringGrid1->setFocus();
  Key(Qt::Key_F8);
  EXPECT_EQ(WindowColour(), kRed);
  EXPECT_EQ(f.Label9->text().toStdString(), " dekabr");
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "40");
  // The annual figure for data row 9 sits at grid row 11.
  EXPECT_EQ(f.AdvStringGrid1->Text(3, 11), "7");  // data row 9, "8-1"
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "");
  EXPECT_EQ(f.AdvStringGrid1->Text(10, 0), "О ъцм. йет. йаш");
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupA, false));
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupB, false));
  EXPECT_FALSE(f.MainMenu1->IsReachable("N6aylqlamqayisdxsusixar1"));
  EXPECT_TRUE(f.MainMenu1->IsReachable("Hazrktaygstr1"));
  // This stays 1 until F7, and F7 brings it back to 0.
  EXPECT_EQ(f.state().PreviousPeriodView, 1);

  // A second F8 does nothing: its item is disabled.
  Type(4, 4, "5");
  // F8's item is disabled during the view, so the typed 5 and the annual figures stay and no tone
  // is heard.
  Key(Qt::Key_F8);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 6), "5");
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "40");
  EXPECT_TRUE(beeper.beeps.empty());

  Key(Qt::Key_F7);
  EXPECT_EQ(WindowColour(), kLight);
  EXPECT_EQ(f.Label9->text().toStdString(), "Yanvar");
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupA, true));  // F9 and the country level included
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupB, true));
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "3");
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "");
  // The figure typed into the annual view is gone once the current period is reloaded.
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 6), "");
  EXPECT_EQ(f.state().LoadedUnit, kUnitA);
  EXPECT_EQ(f.state().OtherPeriodShown, 0);
  EXPECT_EQ(f.state().PreviousPeriodView, 0);
  EXPECT_EQ(TempFolder::ReadAll(CurrentFileOf(kUnitA)), current);
}

TEST_F(Form1PeriodViewsTest, NothingOfTheEarlierPeriodIsEverSavedUnderTheCurrentName) {
  Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 3}});
  Write(kUnitA, "_avgust.stat", {{1, 2, 1, 40}});
  TForm1& f = Start();
  const std::string current = TempFolder::ReadAll(CurrentFileOf(kUnitA));

  // Typed into the view, then another unit: the switch saves nothing.
  f.MainMenu1->Trigger("vvlkiaygstr1");
  // LoadedUnit 0 and SaveOnExit 0 are what keep a switch or exit from saving. Typing into the view
  // leaves SaveOnExit at 0.
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.state().SaveOnExit, 0);
  Type(3, 3, "9");
  EXPECT_EQ(f.state().SaveOnExit, 0);
  Choose(kUnitB);
  EXPECT_EQ(TempFolder::ReadAll(CurrentFileOf(kUnitA)), current);
  EXPECT_FALSE(std::filesystem::exists(CurrentFileOf(kUnitB)));
  // The switch ends the red window and enables group B; group A waits for F7.
  EXPECT_EQ(WindowColour(), kLight);
  EXPECT_EQ(f.state().OtherPeriodShown, 0);
  // The switch does not end the view flag itself: PreviousPeriodView stays 1 until F7.
  EXPECT_EQ(f.state().PreviousPeriodView, 1);
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupB, true));
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupA, false));

  // "Yekun formanı yadda saxla" during the view returns to the current period first.
  Choose(kUnitA);
  f.MainMenu1->Trigger("Hazrktaygstr1");
  f.MainMenu1->Trigger("vvlkiaygstr1");
  f.MainMenu1->Trigger("Yekunformanyaddasaxla1");
  // The tone is heard as the command returns to the current period before it saves. The file is
  // unchanged afterwards, and the grid shows the current 3 again.
  EXPECT_EQ(beeper.beeps, (std::vector<Beep>{{800, 100}}));
  EXPECT_EQ(TempFolder::ReadAll(CurrentFileOf(kUnitA)), current);
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "3");

  // Leaving the program during the view saves nothing.
  f.MainMenu1->Trigger("Hazrktaygstr1");
  f.MainMenu1->Trigger("vvlkiaygstr1");
  Type(5, 5, "8");
  f.close();
  // Closing still ends with -1, but the 8 typed into the view is not written.
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_EQ(TempFolder::ReadAll(CurrentFileOf(kUnitA)), current);
}

TEST_F(Form1PeriodViewsTest, InJanuaryTheViewFindsNothingAndShowsTheReportMonth) {
  // In January the current file is the annual report, whose table 2 holds 3, so the window opens
  // on table 2.
  clock.date = {2026, 1, 20};
  Write(kUnitA, "_Illik-hesabat.stat", {{2, 1, 1, 3}});
  Write(kUnitA, "_noyabr.stat", {{2, 1, 1, 8}});
  TForm1& f = Start();
  ASSERT_EQ(f.state().CurrentTable, 2);
  f.MainMenu1->Trigger("vvlkiaygstr1");
  EXPECT_EQ(WindowColour(), kRed);
  EXPECT_EQ(f.Label9->text().toStdString(), " dekabr");
  // The previous-month view is labelled December and finds no file, so every data cell is empty
  // even though a November file exists.
  for (int c = 1; c <= 35; ++c)
    for (int r = 3; r <= 67; ++r) ASSERT_EQ(f.AdvStringGrid1->Text(c, r), "") << c << "," << r;
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.state().SaveOnExit, 0);
  EXPECT_EQ(f.state().OtherPeriodShown, 1);
  EXPECT_EQ(f.state().PreviousPeriodView, 0);
  EXPECT_TRUE(AllEnabled(kPeriodViewGroupA, false));
  EXPECT_TRUE(f.MainMenu1->IsReachable("N6aylqlamqayisdxsusixar1"));
  // The empty image never reaches the unit's file; a unit switch brings the unit back.
  f.MainMenu1->Trigger("Yekunformanyaddasaxla1");
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "3");
  EXPECT_EQ(WindowColour(), kLight);
}

TEST_F(Form1PeriodViewsTest, F7WithoutAViewEnablesF9AndReloadsSavingTheUnitShown) {
  Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 3}});
  TForm1& f = Start();
  // F7 saves the shown unit before it reloads, so the 17 at grid (2, 4) is read back from the file
  // as table 1, column 2, data row 2.
  Type(2, 2, "17");
  f.AdvStringGrid1->setFocus();
  Key(Qt::Key_F7);
  EXPECT_TRUE(f.MainMenu1->IsEnabled("Umumigemleme1"));
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 4), "17");
  auto image = std::make_unique<TervaloImage>();
  ASSERT_TRUE(image->ReadFile(CurrentFileOf(kUnitA)));
  EXPECT_EQ(image->at(1, 2, 2), 17);
  EXPECT_EQ(f.state().PreviousPeriodView, 0);
}

TEST_F(Form1PeriodViewsTest, TheHalfYearComparisonLeavesTheDecreasesOnTheComparisonSlot) {
  // Current: table 1, column 1 holds 5 and 8 in rows 1 and 2, and table 29 holds 4. Half-year: 8
  // and 5 in those rows, and 9 in table 29.
  Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 5}, {1, 1, 2, 8}, {29, 2, 1, 4}});
  Write(kUnitA, kHalfYear, {{1, 1, 1, 8}, {1, 1, 2, 5}, {29, 2, 1, 9}});
  TForm1& f = Start();
  const std::string current = TempFolder::ReadAll(CurrentFileOf(kUnitA));
  f.MainMenu1->Trigger("N6ayliqlamugayise1");
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
  EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.state().CurrentTable, 29);
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 3), "4");  // the unit's own table 29
  f.MainMenu1->Trigger("N1EM1");
  // Data row 1 fell from 8 to 5 and shows 5 - 8 = -3. Row 2 rose from 5 to 8, so it stays empty.
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "-3");
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 4), "");
  // Nothing saves the comparison: not the switch, not the exit.
  Choose(kUnitB);
  EXPECT_FALSE(std::filesystem::exists(CurrentFileOf(kComparisonSlot)));
  EXPECT_EQ(TempFolder::ReadAll(CurrentFileOf(kUnitA)), current);
  EXPECT_TRUE(beeper.beeps.empty());
}

TEST_F(Form1PeriodViewsTest, TheListingWritesTheFallenCellsIntoTheErrorWindow) {
  Write(kUnitA, "_sentyabr.stat", {{1, 2, 3, 2}, {1, 4, 4, 6}});
  Write(kUnitA, kHalfYear, {{1, 2, 3, 9}, {1, 4, 4, 6}});
  Write(kUnitB, "_sentyabr.stat", {{1, 4, 4, 0.5}});
  Write(kUnitB, kHalfYear, {{1, 4, 4, 1}});
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitB);
  f.MainMenu1->Trigger("Shvixanalarhazrkiformadagstr1");  // picking needs it
  // Grid (2, 5) and (4, 6) pick column 2, data row 3 and column 4, data row 4, through the
  // handlers called directly.
  for (const auto& [column, row] : {std::pair{2, 5}, std::pair{4, 6}}) {
    f.AdvStringGrid1MouseMove(column, row);
    f.AdvStringGrid1DblClick();
  }
  ASSERT_EQ(f.selectedCellList().Count(), 2);
  f.AdvStringGrid1->setFocus();

  f.MainMenu1->Trigger("N6aylqlamqayisdxsusixar1");
  EXPECT_TRUE(f.RichEdit1->isVisible());
  EXPECT_FALSE(f.RichEdit1->hasFocus());
  const std::string keyA(UnitList[kUnitA].key), keyB(UnitList[kUnitB].key);
  // The capital's apparatus (70) comes before the district offices in that order.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Illikl щесабатла  6 aylig щесабатларын mugayisesi. ", " ", " ",
                                                  keyB, "0.5", "1", keyA, "2", "9"}));
  EXPECT_EQ(f.errorLog().GrossErrorCount, 0);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.AdvStringGrid1->Text(4, 6), "0.5");  // the grid is left as it was
}

}  // namespace
}  // namespace tervalo
