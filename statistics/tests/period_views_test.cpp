/*
 * Tests the period views. These include showing the previous period's report in a locked red
 * window, returning to the current period, a half-year comparison that keeps only decreases, and a
 * listing of units whose picked cells fell against their half-year report. Bench wires a
 * ReportBook to a temporary folder, a plain grid and fake beeper and clock. FakeHost stands in for
 * the window's menus, colour, month label and table views. Each test writes data files, opens a
 * unit, calls a PeriodViews command, then reads the grid, the book's state and images, the host
 * and the files on disk.
 */
#include "statistics/model/period_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "statistics/model/period.h"
#include "statistics/model/profile.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

using testing_fakes::Beep;
using testing_fakes::TempFolder;
using wb::SelectedCellList;

// Unit indexes into UnitList; the listing test asserts that kUnitB comes before kUnitA in
// consolidation order.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;
// The half-year report's suffix, the same as month 7's current suffix.
constexpr std::string_view kHalfYear = "_6 aylig-hesabat.stat";

// One value to write: table t, column c, data row r.
struct Cell {
  int t, c, r;
  double value;
};

// The window around the views: the menus, colour and label as data; the unit
// switch's outcome and the table views as the window shows them.
class FakeHost : public PeriodViewHost, public wb::ViewSurroundings {
 public:
  // Both menu groups start enabled, except Umumigemleme1. The book's unit-switch callback is
  // routed to ShowUnitSwitch and its selector callback to selectorItem, so tests can see reloads
  // and selector moves.
  explicit FakeHost(ReportBook& book) : book_(book) {
    for (const std::string_view item : kPeriodViewGroupA) enabled[std::string(item)] = true;
    for (const std::string_view item : kPeriodViewGroupB) enabled[std::string(item)] = true;
    enabled["Umumigemleme1"] = false;  // as the window starts
    book_.SetSwitchView([this](wb::UnitSwitch) { ShowUnitSwitch(); });
    book_.SetSelectorView([this](int unit) { selectorItem = unit; });
  }
  void SetMenuItemEnabled(std::string_view item, bool e) override { enabled[std::string(item)] = e; }
  // at() throws for an item never set, so a query for an unknown menu item fails loudly instead of
  // reading false.
  bool IsMenuItemEnabled(std::string_view item) const override { return enabled.at(std::string(item)); }
  void SetWindowColour(WindowColour c) override { colour = c; }
  void SetMonthLabel(std::string_view text) override { monthLabel = text; }
  // Acts as the window's reload after a unit switch: light colour, group B enabled again, and the
  // month label from the book's report month. reloads counts the calls.
  void ShowUnitSwitch() {
    ++reloads;
    colour = WindowColour::Light;
    for (const std::string_view item : kPeriodViewGroupB) enabled[std::string(item)] = true;
    monthLabel = ReportMonthLabel(book_.state().Today.month);
  }
  // Records each table shown, then runs the table's view against the book, so the grid gets that
  // table's form.
  void ShowTableView(int table) override {
    views.push_back(table);
    wb::RunView(book_, *FindViewLayout(table), *this);
  }
  void ShowErrorWindow() override { ++errorWindowShown; }
  void MarkDefault(std::string_view) override {}
  void SetTitle(std::string_view) override {}

  bool AllEnabled(std::span<const std::string_view> items, bool e) const {
    for (const std::string_view item : items)
      if (IsMenuItemEnabled(item) != e) return false;
    return true;
  }

  std::map<std::string, bool> enabled;
  WindowColour colour = WindowColour::Light;
  std::string monthLabel;
  int reloads = 0;
  std::vector<int> views;
  // -1 means the selector callback never ran.
  int selectorItem = -1;
  int errorWindowShown = 0;

 private:
  // Bench declares the book before the host, so this reference is bound to an already constructed
  // book.
  ReportBook& book_;
};

// One unit's report of month `month` on screen in table 1, as after start-up.
struct Bench {
  // Opens the unit on day 13 of month `month` in 2026 and sets the fake clock to the same date.
  // Today's month and the report month therefore start equal.
  explicit Bench(int month, int unit = kUnitA) : book(dir.path(), grid, beeper, wb::NumberFormat{'.'}) {
    book.OpenAt(unit, 0, {2026, month, 13});
    clock.date = book.state().Today;
  }
  // Loads the selected unit and shows table `table`, as the window does at start.
  void Open(int table = 1) {
    host.ShowTableView(table);
    book.ClearReport();
    book.LoadUnitReport();
  }

  // Data files live in the temporary folder under the unit's key joined to the suffix.
  std::filesystem::path FileOf(int unit, std::string_view suffix) const {
    return dir / DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, suffix);
  }
  std::filesystem::path CurrentFileOf(int unit) const {
    return FileOf(unit, CurrentPeriodSuffix(book.state().Today.month));
  }
  // Writes a fresh image in which only the listed cells are non-zero. The ASSERT inside this void
  // helper stops only the helper, not the test.
  void Write(int unit, std::string_view suffix, std::initializer_list<Cell> cells) const {
    auto image = std::make_unique<TervaloImage>();
    for (const Cell& cell : cells) image->at(cell.t, cell.c, cell.r) = cell.value;
    ASSERT_TRUE(image->WriteFile(FileOf(unit, suffix)));
  }
  // Types text into data cell (c, r) of the table on screen.
  void Type(int c, int r, const char* text) { grid.SetText(c, r + 2, text); }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeClock clock;
  ReportBook book;
  wb::ErrorLog log;
  FakeHost host{book};
  // The order of members matters: the folder, grid, beeper and clock are built before the book
  // that takes them, and the book before the host and views.
  PeriodViews views{book, log, beeper, clock, host};
};

// Reads one value straight from a data file's bytes: the 8-byte double at Index(t, c, r). It
// returns -12345 when the file is not exactly one image long.
double CellIn(const std::filesystem::path& file, int t, int c, int r) {
  const std::string bytes = TempFolder::ReadAll(file);
  if (bytes.size() != TervaloImage::kBytes) return -12345;
  double v;
  std::memcpy(&v, bytes.data() + 8 * TervaloImage::Index(t, c, r), 8);
  return v;
}

// ---- the previous period's view ----

TEST(PeriodViewsTest, ThePreviousPeriodsFileIsShownInARedLockedWindow) {
  struct Case {
    int month;
    std::string_view previousSuffix;
    std::string_view label;
  };
  const Case cases[] = {
      {2, "_Illik-hesabat.stat", " декабр"},
      {3, "_yanvar.stat", "Yanvar"},
      {8, "_6 aylig-hesabat.stat", "?yun"},
      {10, "_avgust.stat", "Avqust"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.month);
    Bench b(k.month);
    // The current file holds 3 in data row 1 of column 1. The later empty cell shows the screen no
    // longer holds it.
    b.Write(kUnitA, CurrentPeriodSuffix(k.month), {{1, 1, 1, 3}});
    b.Write(kUnitA, k.previousSuffix, {{1, 2, 1, 40}, {1, 4, 9, 6}, {1, 5, 10, 2.5}});
    b.Open();
    const std::string current = TempFolder::ReadAll(b.CurrentFileOf(kUnitA));
    // The current cell is set before the view so the check afterwards shows the view keeps it.
    b.grid.SetCurrentCell(4, 7);

    b.views.ShowPreviousPeriod();

    EXPECT_EQ(b.host.colour, WindowColour::Red);
    EXPECT_EQ(b.host.monthLabel, k.label);
    EXPECT_EQ(b.grid.Text(2, 3), "40");
    EXPECT_EQ(b.grid.Text(1, 3), "");  // the current figure is gone from the screen
    // Data rows 9 and 10 appear under "8-1" and "8-2".
    EXPECT_EQ(b.grid.Text(4, 11), "6");
    EXPECT_EQ(b.grid.Text(5, 12), "2.5");
    EXPECT_EQ(b.grid.Text(0, 11).substr(0, 4), "8-1.");
    EXPECT_EQ(b.grid.Text(0, 12).substr(0, 4), "8-2.");
    EXPECT_EQ(b.grid.CurrentCell(), std::make_pair(4, 7));
    const TervaloState& s = b.book.state();
    // LoadedUnit and SaveOnExit are 0, so nothing typed into the view can reach a current file.
    // The unchanged bytes of the current file confirm this.
    EXPECT_EQ(s.LoadedUnit, 0);
    EXPECT_EQ(s.SaveOnExit, 0);
    EXPECT_EQ(s.OtherPeriodShown, 1);
    EXPECT_EQ(s.PreviousPeriodView, 1);
    EXPECT_EQ(s.ShownTable, 1);
    EXPECT_EQ(b.book.images().WorkingImage.at(1, 2, 1), 40);
    // With a previous file shown, both menu groups are disabled.
    EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupA, false));
    EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupB, false));
    EXPECT_TRUE(b.beeper.beeps.empty());
    EXPECT_EQ(TempFolder::ReadAll(b.CurrentFileOf(kUnitA)), current);
  }
}

TEST(PeriodViewsTest, TableOneIsLaidOutInTheViewsOwnForm) {
  Bench b(10);
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 1}});
  b.Open();
  const int columns = b.grid.ColumnCount(), rows = b.grid.RowCount();
  // Text left in column 0 of the first header row must be cleared by the view's own form.
  b.grid.SetText(0, 1, "left over");
  b.views.ShowPreviousPeriod();

  EXPECT_EQ(b.grid.ColumnCount(), columns);
  EXPECT_EQ(b.grid.RowCount(), rows);
  // Column 0 becomes 70 + 640 = 710 wide. There are two merges over column 0, then one over header
  // rows 0 to 1 for each of columns 1 to 10.
  EXPECT_EQ(b.grid.columnWidths[0], 70 + 640);
  EXPECT_EQ(b.grid.fixedRowHeight, 22);
  EXPECT_EQ(b.grid.defaultRowHeight, 22);
  using M = wb::PlainGrid::MergeRange;
  std::vector<M> merges = {{0, 0, 1, 2}, {0, 0, 1, 3}};
  for (int c = 1; c <= 10; ++c) merges.push_back({c, 0, 1, 2});
  EXPECT_EQ(b.grid.merges, merges);
  const char* const headers[] = {"Прок", "ДИН", "Тящгиг", "ДТХ", "ФЩН", "ДСХ", "ЯН", "ИНЙДВХ", "ДЭК", "О ъцм. йет. йаш"};
  for (int c = 1; c <= 10; ++c) {
    EXPECT_EQ(b.grid.Text(c, 0), headers[c - 1]) << c;
    EXPECT_EQ(b.grid.Text(c, 2), std::to_string(c)) << c;  // the column numbers stay
  }
  EXPECT_EQ(b.grid.Text(0, 1), "");
  EXPECT_EQ(b.grid.Text(0, 2), "");
  EXPECT_EQ(b.grid.Text(0, 3), "1. Щесабат дюврцнцн яввялиня галыг ");
  EXPECT_EQ(b.grid.Text(0, 32).substr(0, 4), "28. ");
  const std::string corner = b.grid.Text(0, 0);
  EXPECT_TRUE(corner.starts_with("ДИГГЯТ!! - Бцтцн сутунлар")) << corner;
  EXPECT_TRUE(corner.ends_with("сятрин ъяминя бярабяр олмалыдыр.  ")) << corner;
}

TEST(PeriodViewsTest, AnotherTableKeepsTheFormItsViewGaveIt) {
  Bench b(10);
  // The file also holds 99 in table 1, but table 2 is on screen. Its data row 4, column 3 shows at
  // grid row 6.
  b.Write(kUnitA, "_avgust.stat", {{2, 3, 4, 12}, {1, 3, 4, 99}});
  b.Open(2);
  const std::string corner = b.grid.Text(0, 0), header = b.grid.Text(1, 0);
  const int column0 = b.grid.columnWidths[0];
  const std::size_t merges = b.grid.merges.size();
  b.views.ShowPreviousPeriod();
  EXPECT_EQ(b.grid.Text(3, 6), "12");
  EXPECT_EQ(b.grid.Text(0, 0), corner);
  EXPECT_EQ(b.grid.Text(1, 0), header);
  EXPECT_EQ(b.grid.columnWidths[0], column0);
  EXPECT_EQ(b.grid.merges.size(), merges);
  EXPECT_EQ(b.book.state().ShownTable, 2);
}

TEST(PeriodViewsTest, WithoutThePreviousFileTheGridIsEmptyUnderTheReportMonth) {
  struct Case {
    int month;
    std::string_view otherFile;  // a file that is not the previous period's
    std::string_view label;
  };
  // In January the name ends in "mugayise", which no command writes.
  const Case cases[] = {{1, "_noyabr.stat", " декабр"}, {10, "_iyul.stat", "Sentyabr"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.month);
    Bench b(k.month);
    b.Write(kUnitA, CurrentPeriodSuffix(k.month), {{1, 1, 1, 3}});
    b.Write(kUnitA, k.otherFile, {{1, 1, 1, 8}});
    b.Open();
    const std::string current = TempFolder::ReadAll(b.CurrentFileOf(kUnitA));
    b.views.ShowPreviousPeriod();

    for (int c = 1; c <= 35; ++c)
      for (int r = 3; r <= 67; ++r) ASSERT_EQ(b.grid.Text(c, r), "") << c << "," << r;
    EXPECT_EQ(b.book.images().WorkingImage.Sum(1, 48), 0);
    EXPECT_EQ(b.host.monthLabel, k.label);
    EXPECT_EQ(b.host.colour, WindowColour::Red);
    const TervaloState& s = b.book.state();
    EXPECT_EQ(s.LoadedUnit, 0);
    EXPECT_EQ(s.SaveOnExit, 0);
    EXPECT_EQ(s.OtherPeriodShown, 1);
    EXPECT_EQ(s.PreviousPeriodView, 0);
    EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupA, false));
    // Unlike the case with a file, group B stays enabled and PreviousPeriodView stays 0.
    EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupB, true));
    EXPECT_EQ(TempFolder::ReadAll(b.CurrentFileOf(kUnitA)), current);
  }
}

TEST(PeriodViewsTest, TheFileNameFollowsTodaysMonthAndTheLabelTheReportPeriod) {
  Bench b(10);
  // The file is chosen from the clock's month, while the label and Today stay on the report month.
  // With the clock in month 11 the previous file is "_sentyabr.stat" (6 is shown), while the label
  // is month 10's "Avqust".
  b.clock.date = {2026, 11, 2};  // the month changed since start-up
  b.Write(kUnitA, "_avgust.stat", {{1, 1, 1, 5}});
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 6}});
  b.Open();
  b.views.ShowPreviousPeriod();
  EXPECT_EQ(b.grid.Text(1, 3), "6");  // the report before November's
  EXPECT_EQ(b.host.monthLabel, "Avqust");
  EXPECT_EQ(b.book.state().Today.month, 10);
}

TEST(PeriodViewsTest, TheCurrentReportIsSavedFirstAndASecondRequestIsIgnored) {
  Bench b(10);
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 3}});
  b.Write(kUnitA, "_avgust.stat", {{1, 1, 1, 8}});
  b.Open();
  b.Type(2, 2, "17");
  b.views.ShowPreviousPeriod();
  // The typed 17 is saved to the current file before the previous period is shown.
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 2, 2), 17);

  const std::string current = TempFolder::ReadAll(b.CurrentFileOf(kUnitA));
  b.Type(3, 3, "5");
  // A second request while the view is on neither saves nor reloads. The typed 5 and the previous
  // period's 8 stay on screen and the current file's bytes are unchanged.
  b.views.ShowPreviousPeriod();
  EXPECT_EQ(b.grid.Text(3, 5), "5");
  EXPECT_EQ(b.grid.Text(1, 3), "8");
  EXPECT_EQ(TempFolder::ReadAll(b.CurrentFileOf(kUnitA)), current);
  EXPECT_EQ(b.book.state().PreviousPeriodView, 1);
  EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupA, false));
  EXPECT_TRUE(b.beeper.beeps.empty());
}

TEST(PeriodViewsTest, AFailedSaveKeepsTheFiguresOnScreenAndTheMenus) {
  Bench b(10);
  b.Write(kUnitA, "_avgust.stat", {{1, 1, 1, 8}});
  b.Open();
  // The current file's place is taken by a folder: the save cannot write.
  std::filesystem::create_directories(b.CurrentFileOf(kUnitA) / "x");
  b.Type(2, 2, "17");
  b.views.ShowPreviousPeriod();
  EXPECT_EQ(b.beeper.beeps, (std::vector<Beep>{{300, 300}}));
  EXPECT_EQ(b.grid.Text(2, 4), "17");
  EXPECT_EQ(b.grid.Text(1, 3), "");
  EXPECT_EQ(b.host.colour, WindowColour::Light);
  const TervaloState& s = b.book.state();
  EXPECT_EQ(s.LoadedUnit, kUnitA);
  EXPECT_EQ(s.OtherPeriodShown, 0);
  EXPECT_EQ(s.PreviousPeriodView, 0);
  EXPECT_FALSE(b.host.IsMenuItemEnabled("Umumigemleme1"));
  EXPECT_TRUE(b.host.IsMenuItemEnabled("vvlkiaygstr1"));
  EXPECT_TRUE(b.host.IsMenuItemEnabled("Respublikazrbtnformalarcml1"));
}

TEST(PeriodViewsTest, TheCurrentPeriodCommandEndsTheView) {
  Bench b(10);
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 3}});
  b.Write(kUnitA, "_avgust.stat", {{1, 1, 1, 8}});
  b.Open();
  b.views.ShowPreviousPeriod();
  b.Type(4, 4, "77");  // typed into the earlier period: never the current file's
  // Leaving the view enables both groups, turns the window light and reloads once. The current
  // figures come back, and the 77 typed into the view is never saved, so the file's cell reads 0.
  b.views.ShowCurrentPeriod();
  EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupA, true));  // F9 included
  EXPECT_TRUE(b.host.AllEnabled(kPeriodViewGroupB, true));
  EXPECT_EQ(b.host.colour, WindowColour::Light);
  EXPECT_EQ(b.host.reloads, 1);
  EXPECT_EQ(b.grid.Text(1, 3), "3");
  EXPECT_EQ(b.grid.Text(4, 6), "");
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 4, 4), 0);
  const TervaloState& s = b.book.state();
  EXPECT_EQ(s.PreviousPeriodView, 0);
  EXPECT_EQ(s.OtherPeriodShown, 0);
  EXPECT_EQ(s.LoadedUnit, kUnitA);
}

// ---- the half-year comparison ----

TEST(PeriodViewsTest, TheHalfYearComparisonKeepsTheDecreases) {
  Bench b(10);
  // The working image gets current minus half-year where that is negative, and 0 otherwise. For
  // example 5 - 8 = -3 and 8 - 5 = 3 → 0; the typed 2 against 9 gives -7, and table 44's 1 - 3 =
  // -2. Table 45 and the table on screen, 29, keep the unit's own figures.
  b.Write(kUnitA, "_sentyabr.stat",
          {{1, 1, 1, 5}, {1, 1, 2, 8}, {1, 1, 3, 7}, {1, 1, 4, 9}, {44, 2, 2, 1}, {29, 1, 1, 4}, {45, 1, 1, 9}});
  b.Write(kUnitA, kHalfYear, {{1, 1, 1, 8}, {1, 1, 2, 5}, {1, 1, 3, 7}, {1, 1, 4, 9}, {44, 2, 2, 3}, {29, 1, 1, 10},
                              {45, 1, 1, 1}});
  b.Open();
  b.Type(1, 4, "2");  // typed before: saved, then compared
  b.views.CompareWithHalfYear();

  const TervaloImage& w = b.book.images().WorkingImage;
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 1, 4), 2);
  EXPECT_EQ(w.at(1, 1, 1), -3);  // 5 now, 8 then
  EXPECT_EQ(w.at(1, 1, 2), 0);   // 8 now, 5 then
  EXPECT_EQ(w.at(1, 1, 3), 0);   // equal
  EXPECT_EQ(w.at(1, 1, 4), -7);
  EXPECT_EQ(w.at(44, 2, 2), -2);
  EXPECT_EQ(w.at(45, 1, 1), 9);  // beyond the compared tables
  EXPECT_EQ(w.at(29, 1, 1), 4);  // the table on screen: the unit's own figures
  EXPECT_EQ(b.grid.Text(1, 3), "4");
  EXPECT_EQ(b.host.views.back(), 29);
  const TervaloState& s = b.book.state();
  EXPECT_EQ(s.CurrentTable, 29);
  EXPECT_EQ(s.ShownTable, 29);
  // The selector moves to kComparisonSlot and LoadedUnit becomes 0. No file is written for the
  // comparison slot and there is no reload.
  EXPECT_EQ(s.SelectedUnit, kComparisonSlot);
  EXPECT_EQ(b.host.selectorItem, kComparisonSlot);
  EXPECT_EQ(s.LoadedUnit, 0);
  EXPECT_EQ(b.host.reloads, 0);
  EXPECT_FALSE(std::filesystem::exists(b.CurrentFileOf(kComparisonSlot)));
  EXPECT_TRUE(b.beeper.beeps.empty());
}

TEST(PeriodViewsTest, TheHalfYearComparisonStopsWithoutAFile) {
  struct Case {
    bool currentFile, halfYearFile;
    std::vector<Beep> beeps;
  };
  // A missing current file gives no beep; a missing half-year file gives one 500/500 beep. Either
  // way table 29 is shown and the unit stays loaded and selected.
  const Case cases[] = {{false, true, {}}, {true, false, {{500, 500}}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.currentFile);
    Bench b(10);
    if (k.currentFile) b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 5}});
    if (k.halfYearFile) b.Write(kUnitA, kHalfYear, {{1, 1, 1, 8}});
    b.Open();
    b.views.CompareWithHalfYear();
    EXPECT_EQ(b.beeper.beeps, k.beeps);
    EXPECT_EQ(b.host.views.back(), 29);
    const TervaloState& s = b.book.state();
    EXPECT_EQ(s.LoadedUnit, kUnitA);
    EXPECT_EQ(s.SelectedUnit, kUnitA);
    EXPECT_EQ(b.host.selectorItem, -1);
    EXPECT_EQ(b.book.images().WorkingImage.at(1, 1, 1), k.currentFile ? 5 : 0);
    // With a current file, ComparisonImage1 holds its figures unchanged; without one, both images
    // stay at 0.
    EXPECT_EQ(b.book.images().ComparisonImage1.at(1, 1, 1), k.currentFile ? 5 : 0);
  }
}

TEST(PeriodViewsTest, TheHalfYearComparisonReturnsToTheCurrentPeriodFirst) {
  Bench b(10);
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 5}});
  b.Write(kUnitA, "_avgust.stat", {{1, 1, 1, 50}, {1, 2, 2, 60}});
  b.Write(kUnitA, kHalfYear, {{1, 1, 1, 8}});
  b.Open();
  // Comparing from the previous-period view first beeps 800/100 and reloads once. The current file
  // is unchanged, and the comparison then uses the current 5 against 8, giving -3.
  b.views.ShowPreviousPeriod();
  b.views.CompareWithHalfYear();
  EXPECT_EQ(b.beeper.beeps, (std::vector<Beep>{{800, 100}}));
  EXPECT_EQ(b.host.reloads, 1);
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 1, 1), 5);
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 2, 2), 0);
  EXPECT_EQ(b.book.images().WorkingImage.at(1, 1, 1), -3);
}

// ---- the listing against the half-year reports ----

TEST(PeriodViewsTest, TheListingNamesEveryUnitWhoseFigureFell) {
  Bench b(10, kUnitB);
  // Gives a unit's index in kConsolidationOrder, or -1 when the unit is absent.
  const auto position = [](int unit) {
    for (int k = 0; k < kUnitCount; ++k)
      if (kConsolidationOrder[static_cast<std::size_t>(k)] == unit) return k;
    return -1;
  };
  const int central = kConsolidationOrder[1];
  const int secondAgency = kConsolidationOrder[104];
  const int thirdAgency = kConsolidationOrder[105];
  ASSERT_LT(position(kUnitB), position(kUnitA));  // the capital's apparatus comes first
  // Cells picked: table 1 column 3 row 2, and table 29 column 1 row 1.
  SelectedCellList cells;
  cells.Add({1, 2, 3});
  cells.Add({29, 1, 1});
  // Each of these units has 2.5 now against 4, and 0 now against 1, so both picked cells fell.
  for (const int unit : {central, kUnitA, kUnitB, secondAgency, thirdAgency, kCountryLevel, kComparisonSlot}) {
    b.Write(unit, "_sentyabr.stat", {{1, 3, 2, 2.5}, {29, 1, 1, 0}});
    b.Write(unit, kHalfYear, {{1, 3, 2, 4}, {29, 1, 1, 1}});
  }
  // kUnitA's first cell is rewritten to 4 against 4, so only its second cell is listed.
  b.Write(kUnitA, "_sentyabr.stat", {{1, 3, 2, 4}, {29, 1, 1, 0}});  // only the second cell fell
  // This unit has a current file but no half-year file and is not expected in the listing.
  b.Write(kFirstDistrictOffice + 1, "_sentyabr.stat", {{1, 3, 2, 1}});  // no half-year file
  b.Open();
  // A copy of the working image is kept so the end of the test can show the listing leaves every
  // element unchanged.
  const auto before = std::make_unique<TervaloImage>(b.book.images().WorkingImage);
  // The earlier line must stay first: the listing appends to the log rather than clearing it.
  b.log.Append("earlier");
  b.log.SetColour(wb::LineColour::Blue);

  b.views.ListFallsAgainstHalfYear(cells);

  const auto key = [](int unit) { return std::string(UnitList.at(static_cast<std::size_t>(unit)).key); };
  // In consolidation order: the key, the current figure, the half-year figure.
  std::vector<std::string> expected = {"earlier", "Illikl щесабатла  6 aylig щесабатларын mugayisesi. ", " ", " "};
  for (const int unit : {central, kUnitB})
    expected.insert(expected.end(), {key(unit), "2.5", "4", key(unit), "0", "1"});
  expected.insert(expected.end(), {key(kUnitA), "0", "1"});
  expected.insert(expected.end(), {key(secondAgency), "2.5", "4", key(secondAgency), "0", "1"});
  std::vector<std::string> lines;
  for (const wb::ErrorLine& line : b.log.Lines()) {
    lines.push_back(line.text);
    if (line.text != "earlier") {
      // Every line the listing adds is red, whatever colour the log was set to before.
      EXPECT_EQ(line.colour, wb::LineColour::Red) << line.text;
    }
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(b.log.GrossErrorCount, 0);
  // The error window opens once, no gross error is counted, and the selector moves to
  // kComparisonSlot with no unit loaded.
  EXPECT_EQ(b.host.errorWindowShown, 1);
  EXPECT_EQ(b.book.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(b.host.selectorItem, kComparisonSlot);
  EXPECT_EQ(b.book.state().LoadedUnit, 0);
  for (std::size_t i = 0; i < TervaloImage::kElements; ++i)
    ASSERT_EQ(b.book.images().WorkingImage[i], (*before)[i]) << i;
}

TEST(PeriodViewsTest, TheListingWithNoPickedCellsWritesItsHeaderOnly) {
  Bench b(10);
  b.Write(kUnitA, "_sentyabr.stat", {{1, 1, 1, 2}});
  b.Write(kUnitA, kHalfYear, {{1, 1, 1, 9}});
  b.Open();
  b.Type(6, 6, "31");
  // An empty list of picked cells still writes the three header lines.
  b.views.ListFallsAgainstHalfYear(SelectedCellList{});
  std::vector<std::string> lines;
  for (const wb::ErrorLine& line : b.log.Lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Illikl щесабатла  6 aylig щесабатларын mugayisesi. ", " ", " "}));
  EXPECT_EQ(b.book.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(b.book.state().LoadedUnit, 0);
  // The unit the selector leaves keeps what was typed.
  EXPECT_EQ(CellIn(b.CurrentFileOf(kUnitA), 1, 6, 6), 31);
}

}  // namespace
}  // namespace tervalo
