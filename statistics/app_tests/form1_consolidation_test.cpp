// The consolidation commands, driven from the menu and the keys as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "statistics/app/form1.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/consolidations.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/system/read_ahead.h"

namespace tervalo {
namespace {

using testing_fakes::Beep;
using testing_fakes::TempFolder;

constexpr int kDistrictOffice = 5;  // a source of both country commands
constexpr int kLastDistrictOffice = 69;  // a source of the all-forms command only

class Form1ConsolidationTest : public WindowTest {
 protected:
  void WriteReport(int unit, double table1, double table2 = 0) const {
    WindowTest::WriteReport(unit, {{1, 1, 1, table1}, {2, 1, 1, table2}});
  }
  double CellInFile(int unit, int t) const { return WindowTest::CellInFile(unit, t, 1, 1); }

  Form1ConsolidationTest() {
    clock.date = {2026, 10, 13};
    // Two departments of the central apparatus; the last of them is selected at start.
    WriteReport(83, 3);
    WriteReport(84, 4);
    WriteReport(2, 10);
    WriteReport(kLastDistrictOffice, 100);
    WriteReport(kCapitalApparatus, 20);
    WriteReport(kFirstCapitalDistrict, 50);
    WriteReport(kDistrictOffice, 1);
  }

  TForm1& Start() { return WindowTest::Start(Until::Active); }
  void LeaveRestrictedMode() { ASSERT_TRUE(Trigger("Shvixanalarhazrkiformadagstr1")); }
};

TEST_F(Form1ConsolidationTest, EachCommandWritesLoadsAndShowsTheConsolidatedUnit) {
  struct Case {
    const char* item;
    bool byF9;
    const wb::ConsolidationMember* member;
    int target;
    double table1, table2;  // of the consolidated file
    wb::LineColour colour;
    bool focus;
  };
  const Case cases[] = {
      {"MarApcelmele1", false, &kCentralApparatusConsolidation, kCentralApparatus, 7, 0, wb::LineColour::Green, false},
      {"Orvesthrprokurorluuzr1", false, &kCapitalCityConsolidation, kCapitalCityOffice, 70, 0, wb::LineColour::Green,
       false},
      // The country commands read the capital-city office's file as the command before wrote it.
      {"Respublikazrbtnformalarcml1", false, &kCountryConsolidation, kCountryLevel, 7 + 10 + 70 + 1 + 100, 0,
       wb::LineColour::Green, false},
      // Table 1 only, without the last district offices; table 2 of the file stays.
      {"Umumigemleme1", true, &kCountryTable1Consolidation, kCountryLevel, 7 + 10 + 70 + 1, 9, wb::LineColour::Red,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    WriteReport(kCountryLevel, 1000, 9);
    TForm1& f = Start();
    LeaveRestrictedMode();
    if (c.byF9) {
      f.MainMenu1->SetEnabled("Umumigemleme1", true);
      Key(Qt::Key_F9);
    } else {
      ASSERT_TRUE(f.MainMenu1->Trigger(c.item));
    }
    QApplication::processEvents();

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(CellInFile(c.target, 1), c.table1);
    EXPECT_EQ(CellInFile(c.target, 2), c.table2);
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), c.target);
    EXPECT_EQ(f.state().SelectedUnit, c.target);
    EXPECT_EQ(f.state().LoadedUnit, 0);
    EXPECT_EQ(f.state().SaveOnExit, 0);
    EXPECT_EQ(f.state().CurrentTable, 1);
    EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), wb::FormatCell(c.table1, wb::NumberFormat{'.'}));
    // The list stays in the error window.
    ASSERT_GE(f.errorLog().Lines().size(), 3u);
    EXPECT_EQ(f.errorLog().Lines()[1].text, c.member->heading);
    EXPECT_EQ(f.errorLog().Lines()[1].colour, c.colour);
    EXPECT_EQ(f.errorLog().FontSize(), 12);
    EXPECT_TRUE(f.RichEdit1->isVisible());
    EXPECT_EQ(f.RichEdit1->hasFocus(), c.focus);
    EXPECT_FALSE(f.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(testing_fakes::AccessibleLines(f.RichEdit1), testing_fakes::ShownLogLines(f.errorLog()));
    form.reset();
  }
}

// A beeper that runs out of memory at its first beep of an empty source, as any step
// of a command may; it records the beeps after it.
class BeeperOutOfMemoryOnce : public testing_fakes::FakeBeeper {
 public:
  void Beep(int frequencyHz, int durationMs) override {
    if (frequencyHz == 700 && !thrown_) {
      thrown_ = true;
      throw std::bad_alloc();
    }
    FakeBeeper::Beep(frequencyHz, durationMs);
  }

 private:
  bool thrown_ = false;
};

// A command that runs out of memory half-way says so, naming itself, and leaves every
// file whole: the central apparatus's as its first step wrote it, the country level's
// as it was, no temporary file about. The program goes on, and the command's next run
// adds up from nothing, as every run does.
TEST_F(Form1ConsolidationTest, ACommandThatRunsOutOfMemorySaysSoAndLeavesEveryFileWhole) {
  WriteReport(kCountryLevel, 1000, 9);
  const std::string countryBefore = TempFolder::ReadAll(FileOf(kCountryLevel));
  WindowTest::WriteReport(kDistrictOffice + 1, {});  // empty: the country step beeps for it
  BeeperOutOfMemoryOnce outOfMemory;
  services.beeper = &outOfMemory;
  TForm1& f = Start();
  LeaveRestrictedMode();
  ASSERT_TRUE(Trigger("Respublikazrbtnformalarcml1"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{wb::gui::OutOfMemoryMessage(
                               f.MainMenu1->Caption("Respublikazrbtnformalarcml1"))});
  EXPECT_EQ(CellInFile(kCentralApparatus, 1), 3 + 4);
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kCountryLevel)), countryBefore);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();

  boxes.shown.clear();
  ASSERT_TRUE(Trigger("Respublikazrbtnformalarcml1"));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(CellInFile(kCentralApparatus, 1), 3 + 4);
  EXPECT_EQ(CellInFile(kCountryLevel, 1), 7 + 10 + 1 + 100);
  EXPECT_EQ(CellInFile(kCountryLevel, 2), 0);
}

TEST_F(Form1ConsolidationTest, RestrictedModeRefusesAndOnlyF9SavesFirst) {
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, 84);
  f.AdvStringGrid1->SetText(1, 3, "44");
  for (const char* item : {"MarApcelmele1", "Respublikazrbtnformalarcml1", "Orvesthrprokurorluuzr1"}) {
    SCOPED_TRACE(item);
    boxes.shown.clear();
    ASSERT_TRUE(f.MainMenu1->Trigger(item));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kConsolidationFamily.refusal)});
    EXPECT_EQ(CellInFile(84, 1), 4);
  }
  boxes.shown.clear();
  f.MainMenu1->SetEnabled("Umumigemleme1", true);
  Key(Qt::Key_F9);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kConsolidationFamily.refusal)});
  EXPECT_EQ(CellInFile(84, 1), 44);
  EXPECT_FALSE(std::filesystem::exists(FileOf(kCountryLevel)));
  EXPECT_FALSE(std::filesystem::exists(FileOf(kCentralApparatus)));
  EXPECT_EQ(f.state().LoadedUnit, 84);
}

TEST_F(Form1ConsolidationTest, TheCapitalCityCommandBringsBackTheCurrentPeriodFirst) {
  TForm1& f = Start();
  LeaveRestrictedMode();
  f.book().OtherPeriodRead();
  ASSERT_TRUE(f.MainMenu1->Trigger("Orvesthrprokurorluuzr1"));
  ASSERT_FALSE(beeper.beeps.empty());
  EXPECT_EQ(beeper.beeps.front(), (Beep{800, 100}));
  EXPECT_EQ(f.state().OtherPeriodShown, 0);
  EXPECT_EQ(CellInFile(kCapitalCityOffice, 1), 70);
}

TEST_F(Form1ConsolidationTest, TheFirstCountryLevelRunDrawsTheWindowNoMoreOftenThanASecond) {
  Start();
  LeaveRestrictedMode();
  CheckTheFirstRunDrawsTheWindowNoMoreOftenThanASecond("Respublikazrbtnformalarcml1");
}

// The threads of this process that read a consolidation's sources ahead, by the name
// the system shows for them.
int ReadAheadThreads() {
  int threads = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == wb::ReadAhead::kThreadName) ++threads;
  }
  return threads;
}

// Records, at the first paint of the window, whether its sources are read ahead already.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(TForm1& form) : form_(form) { form.installEventFilter(this); }
  std::optional<bool> readsAheadAtFirstPaint;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Paint && !readsAheadAtFirstPaint)
      readsAheadAtFirstPaint = ReadAheadThreads() > 0;
    return false;
  }

 private:
  TForm1& form_;
};

TEST_F(Form1ConsolidationTest, TheReadingIsMadeReadyOnceTheWindowIsFirstDrawnNotBefore) {
  if (!wb::ReadAhead::HasSecondProcessor()) GTEST_SKIP() << "sources are read on the spot on one processor";
  std::unique_ptr<FirstPaintProbe> probe;
  TForm1& f = WindowTest::Start(Until::Exposed, [&probe](TForm1& made) { probe = std::make_unique<FirstPaintProbe>(made); });
  QTRY_COMPARE(ReadAheadThreads(), wb::ReadAhead::DefaultReaders());
  ASSERT_TRUE(probe->readsAheadAtFirstPaint.has_value());
  EXPECT_FALSE(*probe->readsAheadAtFirstPaint);
  // The first run reads and writes as ever (the capital-city office has no file yet).
  LeaveRestrictedMode();
  ASSERT_TRUE(f.MainMenu1->Trigger("Respublikazrbtnformalarcml1"));
  EXPECT_EQ(CellInFile(kCountryLevel, 1), 7 + 10 + 1 + 100);
}

}  // namespace
}  // namespace tervalo
