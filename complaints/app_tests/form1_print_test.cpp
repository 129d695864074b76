// The two print commands driven from the menu: what each layout holds when it goes
// out, the PDF it prints to, the grid locked only while printing, and a failed print.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "complaints/app/complaint_pages.h"
#include "complaints/app/form1.h"
#include "complaints/app/form1_print.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/units.h"
#include "testing/fake_print_target.h"
#include "testing/fakes.h"
#include "testing/pdf_text.h"
#include "testing/pdf_words.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

// The unit whose report every print test opens; the pages printed in these tests carry its
// selector text.
constexpr int kUnitA = 10;

using testing_fakes::CommandOutput;

// Fills one report image with figures in both blocks, two of them where no printed cell lies,
// writes it to unit A's file on each start and keeps a fake print target that a test can put in
// place of the configured one.
class Form1PrintTest : public WindowTest {
 protected:
  // The image's cells go as (block, column, row), and the printed grids count from zero: (1, 14,
  // 8) shows up as QRPGrid1 cell (13, 7).
  Form1PrintTest() {
    report->at(1, 1, 1) = 6120;
    report->at(1, 14, 8) = 3457;
    report->at(1, 15, 1) = 9999;  // beyond the form's columns: not printed
    report->at(2, 1, 1) = 5151;
    report->at(2, 7, 25) = 7250;
    report->at(2, 3, 30) = 9393;  // a cell without figures: not printed
    // From row 26 on, column 7 of form 2 prints in the one-column QRPGrid3: row 26 is its cell (0,
    // 0) and row 45 is its cell (0, 19), because 45 − 26 = 19.
    report->at(2, 7, 26) = 7260;
    report->at(2, 7, 45) = 7450;
  }

  // Writes the whole brannoc.ini, so the given text is all that file holds.
  void Settings(const std::string& text) const { TempFolder::WriteAll(dir / "brannoc.ini", text); }

  // The file is written before the window starts, so the window reads the constructor's figures;
  // EXPECT_TRUE lets a failed write show without stopping the test here.
  TForm1& Start() {
    EXPECT_TRUE(report->WriteFile(FileOf(kUnitA)));
    return WindowTest::Start();
  }
  // The unit's name as the page prints it, without the blank the selector puts first.
  std::string UnitShown() const {
    // The cp1251 selector text is turned into display text so it can be searched for in
    // pdftotext's UTF-8 output.
    const std::string shown = wb::cp1251::ToDisplay(SelectorItemTexts[kUnitA]);
    return shown.substr(shown.find_first_not_of(' '));
  }

  std::unique_ptr<BrannocImage> report = std::make_unique<BrannocImage>();
  testing_fakes::FakePrintTarget target;
};

TEST_F(Form1PrintTest, Form1PrintsOnALandscapePageWithTheFiguresOnScreen) {
  Settings("[print]\ntarget = pdf\nform1_pdf_file = form1.pdf\n");
  TForm1& f = Start();
  Type(3, 2, "7788", /*pressEnter=*/false);  // still in the editor: goes into the image, not into the file
  ASSERT_TRUE(f.MainMenu1->Trigger("Exit1"));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());

  const std::string pdf = (dir / "form1.pdf").string();
  // pdfinfo gives the page size in points, and 842 × 595 is A4 in landscape.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("842 x 595"), std::string::npos);
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
  for (const std::string& shown : {UnitShown(), std::string("6120"), std::string("3457"), std::string("7788")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
  // 9999 lies beyond the form's columns; the label names must not print, which shows the memos
  // were emptied and the unit label got its caption.
  for (const char* absent : {"9999", "QQ1", "QRLabel2"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // "Exit1" prints form 1 only, so no form 2 PDF appears under its default name.
  EXPECT_FALSE(std::filesystem::exists(dir / "Brannoc_forma_2.pdf"));

  // Nothing was saved: the typed figure is in the image only.
  EXPECT_EQ(f.book().images().WorkingImage.at(1, 3, 2), 7788);
  // Reading the file back shows that printing does not save: the typed 7788 is still 0 there.
  auto saved = std::make_unique<BrannocImage>();
  ASSERT_TRUE(saved->ReadFile(FileOf(kUnitA)));
  EXPECT_EQ(saved->at(1, 3, 2), 0);
}

TEST_F(Form1PrintTest, NoTwoPrintedWordsOverlapWithTheLongestUnitNames) {
  Settings("[print]\ntarget = pdf\nform1_pdf_file = form1.pdf\nform2_pdf_file = form2.pdf\n");
  TForm1& f = Start();
  for (const int unit : {87, 88}) {  // the two longest names
    SCOPED_TRACE(unit);
    f.ComboBox1->setCurrentIndex(unit);
    Choose(unit);
    ASSERT_TRUE(f.MainMenu1->Trigger("Exit1"));
    // "Print1" then prints form 2, so both PDFs are rebuilt for each of the two units.
    ASSERT_TRUE(f.MainMenu1->Trigger("Print1"));
    for (const char* pdf : {"form1.pdf", "form2.pdf"}) {
      const std::vector<testing_fakes::PdfWord> words = testing_fakes::PdfWords(dir / pdf);
      // More than 50 words guards against an empty or failed PDF passing the overlap check with
      // nothing in it.
      ASSERT_GT(words.size(), 50u) << pdf;
      EXPECT_EQ(testing_fakes::OverlappingWords(words), std::vector<std::string>{}) << pdf;
    }
  }
}

TEST_F(Form1PrintTest, Form2PrintsBlock2WhileForm1IsOnScreen) {
  Settings("[print]\ntarget = pdf\n");
  TForm1& f = Start();
  // This goes into form 1, column 2, row 1 while the figure is still in the editor.
  Type(2, 1, "4321", /*pressEnter=*/false);
  ASSERT_TRUE(f.MainMenu1->Trigger("Print1"));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(f.book().images().WorkingImage.at(1, 2, 1), 4321);  // form 1's change went into block 1

  const std::string pdf = (dir / "Brannoc_forma_2.pdf").string();
  // 595 × 842 points is A4 in portrait.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("595 x 842"), std::string::npos);
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
  for (const std::string& shown :
       {UnitShown(), std::string("5151"), std::string("7250"), std::string("7260"), std::string("7450")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
  // 4321 belongs to block 1, so form 2 must not print it; 9393 sits in a cell without figures.
  for (const char* absent : {"4321", "9393", "QRLabel1"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// With the fake target set, each print command adds a document of pages; "Exit1" before "Print1"
// puts form 1's page first.
TEST_F(Form1PrintTest, TheLayoutsTakeTheirCellsAndEmptyTheMemoFields) {
  TForm1& f = Start();
  f.printing().target = &target;
  wb::gui::PrintPage& page1 = f.printing().QuickRep2;
  EXPECT_EQ(page1.Label("QQ1").caption.substr(0, 4), "QQ1\n");
  ASSERT_TRUE(f.MainMenu1->Trigger("Exit1"));
  ASSERT_TRUE(f.MainMenu1->Trigger("Print1"));
  ASSERT_EQ(target.documents.size(), 2u);
  ASSERT_EQ(target.documents[0].size(), 1u);
  ASSERT_EQ(target.documents[1].size(), 1u);

  const wb::gui::PrintPage& form1 = target.documents[0][0];
  EXPECT_EQ(form1.orientation(), wb::gui::PageOrientation::Landscape);
  EXPECT_EQ(form1.Label("QRLabel2").caption, std::string(SelectorItemTexts[kUnitA]));
  const wb::gui::PrintGrid& grid1 = form1.Grid("QRPGrid1");
  EXPECT_EQ(grid1.Cell(0, 0), "6120");
  EXPECT_EQ(grid1.Cell(13, 7), "3457");
  // Column 2, row 1 of block 1 holds no figure, and it prints as empty, not as 0.
  EXPECT_EQ(grid1.Cell(1, 0), "");
  // Each memo from 1 to kMemoCount goes out as 17 line breaks with no text.
  for (int k = 1; k <= kMemoCount; ++k) EXPECT_EQ(form1.Label(MemoName(k)).caption, std::string(17, '\n')) << k;

  const wb::gui::PrintPage& form2 = target.documents[1][0];
  EXPECT_EQ(form2.orientation(), wb::gui::PageOrientation::Portrait);
  EXPECT_EQ(form2.Label("QRLabel1").caption, std::string(SelectorItemTexts[kUnitA]));
  const wb::gui::PrintGrid& grid2 = form2.Grid("QRPGrid2");
  const wb::gui::PrintGrid& grid3 = form2.Grid("QRPGrid3");
  EXPECT_EQ(grid2.Cell(0, 0), "5151");
  EXPECT_EQ(grid2.Cell(6, 24), "7250");
  EXPECT_EQ(grid3.Cell(0, 0), "7260");
  EXPECT_EQ(grid3.Cell(0, 19), "7450");
  // Row 30 of column 7 holds nothing; the 9393 is in column 3.
  EXPECT_EQ(grid3.Cell(0, 4), "");
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
}

// "plotter" is no known target: the message quotes the setting, and the grid is enabled again
// after the failure.
TEST_F(Form1PrintTest, AFailedPrintIsShownAndTheGridIsEnabledAgain) {
  Settings("[print]\ntarget = plotter\n");
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("Print1"));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Çap hədəfi tanınmadı: [print] target = plotter");
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
}

TEST(ComplaintPagesTest, TheGridsFillTheirRectanglesRowByRow) {
  const wb::gui::PrintPage form1 = MakeForm1Page();
  const wb::gui::PrintPage form2 = MakeForm2Page();
  struct Case {
    const wb::gui::PrintPage& page;
    const char* grid;
    int columns, rows;
    QRect rect;
  };
  const Case cases[] = {
      {form1, "QRPGrid1", 14, 8, QRect(379, 262, 697, 239)},
      {form2, "QRPGrid2", 7, 25, QRect(330, 127, 386, 499)},
      {form2, "QRPGrid3", 1, 20, QRect(651, 632, 65, 401)},
  };
  for (const Case& c : cases) {
    const wb::gui::PrintGrid& grid = c.page.Grid(c.grid);
    EXPECT_EQ(grid.ColumnCount(), c.columns) << c.grid;
    EXPECT_EQ(grid.RowCount(), c.rows) << c.grid;
    // The first cell's top-left and the last cell's bottom-right must be the rectangle's corners;
    // for QRPGrid1 these are (379, 262) and (1075, 500), since QRect's bottom-right is left +
    // width − 1.
    EXPECT_EQ(grid.CellRect(0, 0).topLeft(), c.rect.topLeft()) << c.grid;
    EXPECT_EQ(grid.CellRect(c.columns - 1, c.rows - 1).bottomRight(), c.rect.bottomRight()) << c.grid;
  }
  // Rows 4..17 of form 2's grid are 20 high, the three before them 19.
  EXPECT_EQ(form2.Grid("QRPGrid2").CellRect(0, 2).height(), 19);
  EXPECT_EQ(form2.Grid("QRPGrid2").CellRect(0, 3).height(), 20);
  EXPECT_EQ(form2.Grid("QRPGrid2").CellRect(0, 16).height(), 20);
  EXPECT_EQ(form2.Grid("QRPGrid2").CellRect(0, 17).height(), 19);
  EXPECT_EQ(form1.Label("QQ14").position, QPoint(1035, 260));
}

}  // namespace
}  // namespace brannoc
