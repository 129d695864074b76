// The check commands and the error window, driven as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <optional>

#include "statistics/app/form1.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/check/check_texts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/pdf_text.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/report_check.h"

namespace tervalo {
namespace {

using testing_fakes::AccessibleLines;
using testing_fakes::PdfText;
using testing_fakes::TempFolder;
using testing_fakes::WithoutWhiteSpace;

// kUnitA is the unit selected at start in these fixtures. Both units get their own reports in the
// all-units run, unlike the rest.
constexpr int kUnitA = 5;
constexpr int kUnitB = 70;

class Form1CheckTest : public WindowTest {
 protected:
  // The unit's data file for the current period of the given month, inside the test folder.
  std::filesystem::path FileOf(int unit, int month) const {
    return dir / DataFileName(UnitList[static_cast<std::size_t>(unit)].key, CurrentPeriodSuffix(month));
  }
  // Writes a report holding one value, at table 1, column 1, row 1.
  void WriteReport(int unit, int month, double value) const { WriteImage(FileOf(unit, month), {{1, 1, 1, value}}); }

  // The clock is set before the window starts so the window's period follows the date. Seven empty
  // rule blocks leave only the frame's own lines in each check.
  TForm1& Start(wb::Date date) {
    clock.date = date;
    TForm1& f = WindowTest::Start(Until::Active);
    // The frame alone: the rule blocks find nothing in these fixtures.
    const auto none = [](check::RuleContext&) {};
    f.checkEngine().SetRuleBlocks({none, none, none, none, none, none, none});
    return f;
  }

  static std::string Unit(int unit) { return std::string(SelectorItemTexts[static_cast<std::size_t>(unit)]); }
  // The lines of a check whose rules found nothing, after those of the dispatch.
  static std::vector<std::string> CheckLines(int unit, std::vector<std::string> dispatchLines = {}) {
    // A check with no findings yields: the unit's name, the header, any dispatch lines, four " "
    // lines, the closing hint and a final " ".
    std::vector<std::string> lines = {Unit(unit), std::string(check::kCheckHeader)};
    lines.insert(lines.end(), dispatchLines.begin(), dispatchLines.end());
    for (const char* blank : {" ", " ", " ", " "}) lines.push_back(blank);
    lines.push_back(std::string(wb::kCheckClosingHint));
    lines.push_back(" ");
    return lines;
  }
  static std::string FileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is encoded to Windows-1251 and ends in CRLF, as the file must hold it.
    for (const std::string& line : lines) bytes += wb::cp1251::Encode(line) + "\r\n";
    return bytes;
  }
  std::optional<std::string> ErrorListFile() const {
    // nullopt tells a missing file apart from an empty one.
    if (!std::filesystem::exists(dir / "Sehvler.txt")) return std::nullopt;
    return TempFolder::ReadAll(dir / "Sehvler.txt");
  }
};

TEST_F(Form1CheckTest, F5WritesTheFramesLinesIntoSehvlerTxt) {
  struct Case {
    const char* name;
    wb::Date date;
    std::vector<int> earlierMonths;  // files of the unit for these months exist
    std::vector<std::string> dispatchLines;
  };
  const std::string mayNotFound(check::kMayFileNotFound);
  // Only July without the May file adds dispatch lines, the not-found note and a " ". Other months
  // add nothing, whether or not the previous file exists.
  const Case cases[] = {
      {"July without the May file", {2026, 7, 3}, {}, {mayNotFound, " "}},
      {"July with the May file", {2026, 7, 3}, {6}, {}},
      {"a month without the previous period's file", {2026, 10, 3}, {}, {}},
      {"a month with the previous period's file", {2026, 10, 3}, {9}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so files of earlier cases cannot change its result.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    WriteReport(kUnitA, c.date.month, 3);
    for (const int p : c.earlierMonths) WriteReport(kUnitA, p, 2);
    TForm1& f = Start(c.date);
    ASSERT_EQ(f.state().SelectedUnit, kUnitA);
    Key(Qt::Key_F5);
    EXPECT_TRUE(f.RichEdit1->isVisible());
    EXPECT_TRUE(f.RichEdit1->hasFocus());
    // The unit selector stays disabled while the error window is shown.
    EXPECT_FALSE(f.ComboBox1->isEnabled());
    EXPECT_EQ(LogLines(), CheckLines(kUnitA, c.dispatchLines));
    EXPECT_EQ(ErrorListFile(), FileBytes(CheckLines(kUnitA, c.dispatchLines)));
    // An assistive client reads the window's lines as the file holds them, as drawn.
    EXPECT_EQ(AccessibleLines(f.RichEdit1), testing_fakes::ShownFileLines(ErrorListFile().value_or("")));
    EXPECT_EQ(f.errorLog().GrossErrorCount, 0);
    EXPECT_EQ(f.errorLog().Form1EMErrorCount, 0);
    // A check leaves SaveOnExit at 0 and keeps the checked unit loaded.
    EXPECT_EQ(f.state().SaveOnExit, 0);
    EXPECT_EQ(f.state().LoadedUnit, kUnitA);
  }
}

TEST_F(Form1CheckTest, AnEmptyReportShowsItsMarkAndWritesNoFile) {
  // With no report files, the country level is selected and checked.
  TForm1& f = Start({2026, 10, 3});
  f.MainMenu1->Trigger("Birbiryoxlama1");
  // An empty report gives the mark and "" with no closing hint and writes no file.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{Unit(kCountryLevel), std::string(check::kCheckHeader),
                                                  std::string(wb::kEmptyReportMark), ""}));
  // The mark as the file would hold it: Windows-1251 bytes.
  EXPECT_EQ(wb::cp1251::Encode(wb::kEmptyReportMark), "\xD4 \xCE \xD0 \xCC \xC0   \xC1 \xCE \xD8 \xC4 \xD3 \xD0:");
  EXPECT_EQ(ErrorListFile(), std::nullopt);
  EXPECT_EQ(f.errorLog().GrossErrorCount, 0);
  EXPECT_TRUE(f.RichEdit1->isVisible());
}

TEST_F(Form1CheckTest, F5WhileTheWindowIsShownAppendsTheNewCheck) {
  WriteReport(kUnitA, 10, 3);
  TForm1& f = Start({2026, 10, 3});
  Key(Qt::Key_F5);
  ASSERT_TRUE(f.RichEdit1->hasFocus());
  // The second F5 runs a whole new check, so both the window and the file hold the lines twice.
  Key(Qt::Key_F5);  // a menu shortcut: not a key for the window
  std::vector<std::string> twice = CheckLines(kUnitA);
  const std::vector<std::string> once = CheckLines(kUnitA);
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(LogLines(), twice);
  EXPECT_EQ(ErrorListFile(), FileBytes(twice));
  EXPECT_TRUE(f.RichEdit1->isVisible());
}

TEST_F(Form1CheckTest, TheRunOverAllUnitsListsEveryUnitAndTheHintOnceAtItsEnd) {
  WriteReport(kUnitA, 10, 3);
  WriteReport(kUnitB, 10, 4);
  TForm1& f = Start({2026, 10, 3});
  ASSERT_TRUE(f.MainMenu1->Trigger("Hamsnvvlkiaylamqayisel1"));
  std::vector<std::string> expected;
  // Units 1..106 are each listed. A unit with a report gets one " " line; every other unit gets
  // the empty mark and "". The closing block comes once at the end, without the final " ".
  for (int unit = 1; unit <= 106; ++unit) {
    expected.push_back(Unit(unit));
    if (unit == kUnitA || unit == kUnitB) {
      expected.push_back(" ");
    } else {
      expected.push_back(std::string(wb::kEmptyReportMark));
      expected.push_back("");
    }
  }
  for (const char* blank : {" ", " ", " ", " "}) expected.push_back(blank);
  expected.push_back(std::string(wb::kCheckClosingHint));
  EXPECT_EQ(LogLines(), expected);
  EXPECT_EQ(AccessibleLines(f.RichEdit1), testing_fakes::ShownLogLines(f.errorLog()));
  // After the run, the selector is on kComparisonSlot, the country level is loaded, and
  // AllUnitsCheck is back at 0.
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
  EXPECT_EQ(f.state().LoadedUnit, kCountryLevel);
  EXPECT_EQ(f.state().AllUnitsCheck, 0);
}

TEST_F(Form1CheckTest, AKeyHidesTheWindowAndLeavingItClearsIt) {
  WriteReport(kUnitA, 10, 3);
  TForm1& f = Start({2026, 10, 3});
  Key(Qt::Key_F5);
  ASSERT_TRUE(f.RichEdit1->isVisible());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(f.RichEdit1->isVisible());
  // Leaving the window clears both the log and the shown text, and re-enables the selector, the
  // grid and Exit1.
  EXPECT_TRUE(f.errorLog().Lines().empty());
  EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
  EXPECT_TRUE(f.ComboBox1->isEnabled());
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
  EXPECT_TRUE(f.MainMenu1->IsEnabled("Exit1"));
}

TEST_F(Form1CheckTest, AKeyThatHidesTheWindowGivesTheKeysToTheGrid) {
  WriteReport(kUnitA, 10, 3);
  Start({2026, 10, 3});
  CheckAKeyThatHidesTheErrorWindowGivesTheKeysToTheGrid();
}

TEST_F(Form1CheckTest, ClickingIntoTheGridHidesAndClearsTheWindow) {
  WriteReport(kUnitA, 10, 3);
  TForm1& f = Start({2026, 10, 3});
  // Exit1 is disabled first, so the test shows that leaving the window enables it again.
  f.MainMenu1->SetEnabled("Exit1", false);
  Key(Qt::Key_F5);
  ASSERT_TRUE(f.RichEdit1->hasFocus());
  QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(f.RichEdit1->isVisible());
  EXPECT_TRUE(f.errorLog().Lines().empty());
  EXPECT_TRUE(f.ComboBox1->isEnabled());
  EXPECT_TRUE(f.MainMenu1->IsEnabled("Exit1"));
}

// Without a window manager the error window may never get the keyboard focus: a
// click elsewhere in the window still leaves it.
TEST_F(Form1CheckTest, AClickIntoTheGridLeavesTheWindowThatNeverHadTheFocus) {
  WriteReport(kUnitA, 10, 3);
  TForm1& f = Start({2026, 10, 3});
  Key(Qt::Key_F5);
  {
    // As if the focus had never reached the error window: it leaves unnoticed.
    const QSignalBlocker silent(f.RichEdit1);
    // setFocus happens while the error window's signals are blocked, so its loss of focus goes
    // unseen.
    f.AdvStringGrid1->setFocus();
  }
  ASSERT_TRUE(f.RichEdit1->isVisible());
  // The click alone must hide the window and clear it.
  QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(f.RichEdit1->isVisible());
  EXPECT_TRUE(f.errorLog().Lines().empty());
  EXPECT_TRUE(f.ComboBox1->isEnabled());
}

// Activation passing to a dialog or a popup menu and back must not count as leaving the window.
TEST_F(Form1CheckTest, AMessageBoxOrAMenuOverTheWindowLeavesItsLinesAlone) {
  WriteReport(kUnitA, 10, 3);
  TForm1& f = Start({2026, 10, 3});
  Key(Qt::Key_F5);
  ASSERT_TRUE(f.RichEdit1->hasFocus());
  const std::vector<std::string> shown = LogLines();

  QWidget box(nullptr, Qt::Dialog);  // a message box is a window of its own
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.close();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

  QMenu menu;
  menu.addAction("item");
  // The timer closes the menu after 50 ms so that exec returns.
  QTimer::singleShot(50, &menu, [&menu] { menu.close(); });
  menu.exec(f.mapToGlobal(QPoint(20, 20)));
  QApplication::processEvents();

  EXPECT_EQ(LogLines(), shown);
  EXPECT_TRUE(f.RichEdit1->isVisible());
  EXPECT_FALSE(f.ComboBox1->isEnabled());
}

TEST_F(Form1CheckTest, ASehvlerTxtThatCannotBeWrittenIsReportedAndTheLinesStay) {
  WriteReport(kUnitA, 10, 3);
  // A folder standing at Sehvler.txt's path, with a child in it, keeps the file from being
  // written.
  std::filesystem::create_directories(dir / "Sehvler.txt" / "x");
  TForm1& f = Start({2026, 10, 3});
  Key(Qt::Key_F5);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The one message box shown names the file.
  EXPECT_NE(boxes.shown[0].text.find("Sehvler.txt"), std::string::npos);
  EXPECT_EQ(LogLines(), CheckLines(kUnitA));
  EXPECT_TRUE(f.RichEdit1->isVisible());
}

TEST_F(Form1CheckTest, ADoubleClickPrintsTheListIntoItsPdfAndLeavesItShown) {
  WriteReport(kUnitA, 10, 3);
  // The ini file sends printing to a PDF with its own file name. The list must still go to
  // Sehvler.pdf.
  TempFolder::WriteAll(dir / "tervalo.ini", "[print]\ntarget = pdf\npdf_file = forma.pdf\n");
  TForm1& f = Start({2026, 10, 3});
  f.checkEngine().SetRuleBlocks({});  // the forms' own rules: the report breaks some
  Key(Qt::Key_F5);
  ASSERT_TRUE(f.RichEdit1->isVisible());
  const std::vector<std::string> lines = LogLines();
  // The forms' own rules find errors in this report, so the list is longer than a clean check.
  ASSERT_GT(lines.size(), CheckLines(kUnitA).size());  // errors were found
  const std::size_t shown = boxes.shown.size();

  QTest::mouseDClick(f.RichEdit1->viewport(), Qt::LeftButton);

  // A successful print shows no message box.
  EXPECT_EQ(boxes.shown.size(), shown);
  std::string displayed;
  // The expected text: each line converted for display, joined with newlines, then compared with
  // the PDF's text with all whitespace removed.
  for (const std::string& line : lines) displayed += wb::cp1251::ToDisplay(line) + "\n";
  EXPECT_EQ(WithoutWhiteSpace(PdfText(dir / "Sehvler.pdf", true)), WithoutWhiteSpace(displayed));
  EXPECT_FALSE(std::filesystem::exists(dir / "forma.pdf"));  // the form's file is not the list's
  EXPECT_TRUE(f.RichEdit1->isVisible());
  EXPECT_EQ(LogLines(), lines);
}

TEST_F(Form1CheckTest, AListThatCannotBePrintedIsReportedAndStaysShown) {
  WriteReport(kUnitA, 10, 3);
  // Start is passed in, so the shared check can start the window itself.
  CheckAnErrorListThatCannotBePrintedIsReportedAndStaysShown([this]() -> TForm1& { return Start({2026, 10, 3}); });
}

TEST_F(Form1CheckTest, TheKeysThatReadTheListLeaveItShownAndAnyOtherKeyHidesIt) {
  WriteReport(kUnitA, 10, 3);
  // The shared check drives the keys against the window started here with kUnitA's report.
  Start({2026, 10, 3});
  CheckTheKeysThatReadTheErrorListLeaveItShownAndAnyOtherKeyHidesIt();
}

}  // namespace
}  // namespace tervalo
