// The check commands and the error window, driven as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/units.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/pdf_text.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"
#include "workbench/core/report_check.h"

namespace brannoc {
namespace {

using testing_fakes::PdfText;
using testing_fakes::TempFolder;
using testing_fakes::WithoutWhiteSpace;

constexpr int kUnitA = 10;
// The menus the error window's lock must disable; Locked checks them together with the grid and
// the selector.
constexpr std::string_view kLockedMenus[] = {"Hesabatnavtomatikgndrilmsi1", "Programhagginda1", "Yoxlama1"};

class Form1CheckTest : public WindowTest {
 protected:
  TForm1& Start() { return WindowTest::Start(Until::Active); }
  wb::gui::ErrorWindow& RichEdit1() { return *form->checking().RichEdit1; }
  // True only when the grid, the selector and every menu in kLockedMenus are all disabled.
  bool Locked() const {
    bool locked = !form->AdvStringGrid1->IsEnabled() && !form->ComboBox1->isEnabled();
    for (const std::string_view menu : kLockedMenus) locked = locked && !form->MainMenu1->IsEnabled(menu);
    return locked;
  }
};

TEST_F(Form1CheckTest, F5ListsTheFailedRulesAndLocksTheWindowUntilAKeyHidesTheList) {
  // A report for unit A whose checks fail five rules, as the expectations below count.
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  ASSERT_EQ(f.state().SelectedUnit, kUnitA);
  EXPECT_FALSE(RichEdit1().isVisible());
  // The error window has its geometry and tooltip from the start, before anything shows it.
  EXPECT_EQ(RichEdit1().geometry(), QRect(93, 8, 725, 617));
  EXPECT_EQ(RichEdit1().toolTip().toStdString(), "Hesabatda yol verilmish sehvlerin siyahisi ");

  Key(Qt::Key_F5);

  EXPECT_TRUE(RichEdit1().isVisible());
  EXPECT_TRUE(RichEdit1().hasFocus());
  EXPECT_TRUE(Locked());
  // F5 checks the selected unit and counts five gross errors.
  EXPECT_EQ(f.GrossErrorCount(), 5);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u + 5 * 2 + 4 + 1 + 1);
  // The list begins with the unit's selector text, and its second-to-last line is the closing
  // hint.
  EXPECT_EQ(lines.front(), SelectorItemTexts[kUnitA]);
  EXPECT_EQ(lines[lines.size() - 2], wb::kCheckClosingHint);
  std::string bytes;
  // Sehvler.txt holds the same lines, each encoded in Windows-1251 and ended with CR LF.
  for (const std::string& line : lines) bytes += wb::cp1251::Encode(line) + "\r\n";
  EXPECT_EQ(TempFolder::ReadAll(dir / "Sehvler.txt"), bytes);
  // An assistive client reads the window's lines as the file holds them, as drawn.
  EXPECT_EQ(testing_fakes::AccessibleLines(&RichEdit1()), testing_fakes::ShownFileLines(bytes));

  // The operations menu is locked with its shortcuts; the key goes to the list, which hides.
  f.MainMenu1->SetEnabled("Exit1", false);
  // Exit1 was disabled by hand just before this. Hiding the list enables it again anyway, which
  // shows that leaving the window re-enables the locked items whatever their earlier state.
  Key(Qt::Key_F5);
  EXPECT_FALSE(RichEdit1().isVisible());
  // Hiding also empties both the log and the window's text.
  EXPECT_TRUE(f.checking().log.Lines().empty());
  EXPECT_TRUE(RichEdit1().toPlainText().isEmpty());
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
  EXPECT_TRUE(f.ComboBox1->isEnabled());
  for (const std::string_view menu : kLockedMenus) EXPECT_TRUE(f.MainMenu1->IsEnabled(menu)) << menu;
  EXPECT_TRUE(f.MainMenu1->IsEnabled("Exit1"));
}

TEST_F(Form1CheckTest, AKeyThatHidesTheListGivesTheKeysToTheGrid) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  Start();
  CheckAKeyThatHidesTheErrorWindowGivesTheKeysToTheGrid();
}

// F3 ends on the comparison slot with no unit loaded, so the gross count goes back to 0, and the
// window stays locked.
TEST_F(Form1CheckTest, F3ChecksEveryUnitAndLeavesTheLastOneWithoutOwner) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TForm1& f = Start();
  Key(Qt::Key_F3);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kComparisonSlot);
  EXPECT_EQ(f.state().SelectedUnit, kComparisonSlot);
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.GrossErrorCount(), 0);
  EXPECT_TRUE(RichEdit1().hasFocus());
  EXPECT_TRUE(Locked());
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 105u * 3 + 5 * 2 - 1 + 5);  // unit A has no empty mark but five rules
  EXPECT_EQ(lines.back(), wb::kCheckClosingHint);
  // The closing hint is drawn blue.
  EXPECT_EQ(f.checking().log.Lines().back().colour, wb::LineColour::Blue);
}

TEST_F(Form1CheckTest, ADoubleClickPrintsTheListIntoItsPdfAndLeavesItShown) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  TempFolder::WriteAll(dir / "brannoc.ini", "[print]\ntarget = pdf\nform1_pdf_file = forma1.pdf\n");
  TForm1& f = Start();
  Key(Qt::Key_F5);
  ASSERT_TRUE(RichEdit1().isVisible());
  ASSERT_EQ(f.GrossErrorCount(), 5);
  const std::vector<std::string> lines = LogLines();

  // The double-click sends the list to the PDF target without any message box.
  QTest::mouseDClick(RichEdit1().viewport(), Qt::LeftButton);

  EXPECT_TRUE(boxes.shown.empty());
  std::string displayed;
  for (const std::string& line : lines) displayed += wb::cp1251::ToDisplay(line) + "\n";
  EXPECT_EQ(WithoutWhiteSpace(PdfText(dir / "Sehvler.pdf", true)), WithoutWhiteSpace(displayed));
  // form1_pdf_file names only form 1's output; the list goes to Sehvler.pdf by default.
  EXPECT_FALSE(std::filesystem::exists(dir / "forma1.pdf"));  // the form's file is not the list's
  EXPECT_TRUE(RichEdit1().isVisible());
  // Printing leaves the list shown and its lines unchanged.
  EXPECT_EQ(LogLines(), lines);

  // Its own file, when the settings name one.
  TempFolder::WriteAll(dir / "brannoc.ini", "[print]\ntarget = pdf\nerrors_pdf_file = list.pdf\n");
  // The settings are read again at each print, so errors_pdf_file named after the first print
  // takes effect here.
  QTest::mouseDClick(RichEdit1().viewport(), Qt::LeftButton);
  EXPECT_EQ(WithoutWhiteSpace(PdfText(dir / "list.pdf", true)), WithoutWhiteSpace(displayed));
}

TEST_F(Form1CheckTest, AListThatCannotBePrintedIsReportedAndStaysShown) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  // The shared check gets a way to start the window, so it can set up its failing target first.
  CheckAnErrorListThatCannotBePrintedIsReportedAndStaysShown([this]() -> TForm1& { return Start(); });
}

TEST_F(Form1CheckTest, TheKeysThatReadTheListLeaveItShownAndAnyOtherKeyHidesIt) {
  WriteReport(kUnitA, 1, 1, 1, 3);
  Start();
  // The shared check presses keys in turn and watches which ones leave the list shown.
  CheckTheKeysThatReadTheErrorListLeaveItShownAndAnyOtherKeyHidesIt();
}

}  // namespace
}  // namespace brannoc
