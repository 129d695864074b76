// The selected-cell list, the form export, the special extract and the blank-form
// documents driven as a user drives them: double-clicks on the grid, the list's
// button and the menu commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include "complaints/app/form1.h"
#include "complaints/app/form1_extracts.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/units.h"
#include "testing/fake_document_opener.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"

namespace brannoc {
namespace {

using testing::ElementsAre;
using testing_fakes::TempFolder;

constexpr int kUnitA = 10;  // consolidation pair 11

class Form1ExtractsTest : public WindowTest {
 protected:
  TForm1& Start() {
    return WindowTest::Start(Until::Exposed, [this](TForm1& f) {
      f.extracting().opener = &opener;
      f.resize(1600, 1000);  // the wide title column and the data cells all on screen
    });
  }

  void DoubleClick(int column, int gridRow) const {
    // The grid scrolls a data cell into view when it becomes the current cell.
    if (column >= 1 && gridRow >= 3) form->AdvStringGrid1->SetCurrentCell(column, gridRow);
    WindowTest::DoubleClick(column, gridRow);
  }
  std::string ListText() const { return form->extracting().RichEdit2->toPlainText().toStdString(); }
  bool ListShown() const {
    return form->extracting().RichEdit2->isVisible() && form->extracting().Button3->isVisible();
  }
  const wb::SelectedCellList& Picks() const { return form->extracting().SelectedCellList; }

  testing_fakes::FakeDocumentOpener opener;
};

TEST_F(Form1ExtractsTest, DoubleClicksPickCellsOnlyOutOfRestrictedMode) {
  WriteReport(kUnitA, 1, 1, 1, 1);
  TForm1& f = Start();
  EXPECT_FALSE(f.extracting().RichEdit2->isVisible());
  DoubleClick(3, 7);
  EXPECT_EQ(Picks().Count(), 0);
  EXPECT_FALSE(ListShown());

  ASSERT_TRUE(f.MainMenu1->Trigger("Xsusildirm1"));  // F6: restrictions off
  DoubleClick(3, 7);
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(ListText(), "Sat 5, Sut 3, Cad 1");
  ASSERT_TRUE(f.MainMenu1->Trigger("Cdvl11"));
  DoubleClick(7, 32);
  EXPECT_EQ(ListText(), "Sat 5, Sut 3, Cad 1\nSat 30, Sut 7, Cad 2");
  EXPECT_EQ(Picks().Count(), 2);
  EXPECT_EQ(Picks().Entry(2), (wb::SelectedCell{2, 30, 7}));

  // The header and title cells pick nothing.
  DoubleClick(0, 10);
  DoubleClick(2, 1);
  EXPECT_EQ(Picks().Count(), 2);

  // "Çıxış" empties and hides the list; the next pick is entry 1 again.
  EXPECT_EQ(f.extracting().Button3->text().toStdString(), "Çıxış");
  QTest::mouseClick(f.extracting().Button3, Qt::LeftButton);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(ListText(), "");
  EXPECT_EQ(Picks().Count(), 0);
  RestOver(4, 9);
  f.AdvStringGrid1DblClick();
  EXPECT_EQ(Picks().Entry(1), (wb::SelectedCell{2, 7, 4}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1ExtractsTest, TheListHoldsThirtyNinePicks) {
  WriteReport(kUnitA, 1, 1, 1, 1);
  TForm1& f = Start();
  f.book().LeaveRestrictedMode();
  for (int i = 0; i < 40; ++i) DoubleClick(1 + i % 14, 3 + i % 8);
  ASSERT_EQ(Picks().Count(), 39) << ListText();
  EXPECT_EQ(Picks().Entry(39), (wb::SelectedCell{1, 7, 11}));
  EXPECT_EQ(Picks().Count(), wb::SelectedCellList::kCapacity);
  EXPECT_EQ(f.extracting().RichEdit2->document()->blockCount(), 39);
}

TEST_F(Form1ExtractsTest, TheExportWritesTheFormOnScreenAndTheProgramGoesOn) {
  WriteReport(kUnitA, 2, 7, 45, 12);
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("Cdvl11"));
  ASSERT_TRUE(f.MainMenu1->Trigger("N3"));
  EXPECT_TRUE(ender.codes.empty());
  const std::string text = TempFolder::ReadAll(dir / "eksport.doc");
  EXPECT_EQ(text.size(), 47u * (7u * 3u + 2u));
  EXPECT_NE(text.find("\r\n  |  |  |  |  |  |12|\r\n"), std::string::npos);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Form1ExtractsTest, TheSpecialExtractWritesThePicksOfEveryUnitAndEndsTheProgram) {
  WriteReport(kUnitA, 1, 8, 1, 4);
  TForm1& f = Start();
  f.book().LeaveRestrictedMode();
  DoubleClick(8, 3);  // data row 1, column 8 of form 1
  ASSERT_TRUE(f.MainMenu1->Trigger("Xsusixar1"));
  EXPECT_THAT(ender.codes, ElementsAre(-1));
  const std::string text = TempFolder::ReadAll(dir / "Xususi chxarish.doc");
  const std::string name = wb::cp1251::Encode(ConsolidationUnitList()[kUnitA + 1].name);
  EXPECT_NE(text.find("\r\n" + name + "|  4|   \r\n"), std::string::npos);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), wb::cp1251::Encode(ConsolidationUnitList()[0].name) + "|  T|");
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Form1ExtractsTest, TheBlankFormsOpenAtTheUpdateLocation) {
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("Brannocforialarnnkompteryklnmsi1"));
  EXPECT_TRUE(opener.addresses.empty());  // no update location: nothing to open

  TempFolder::WriteAll(dir / "brannoc.ini", "[update]\nurl = https://updates.example.org/project11.rar\n");
  ASSERT_TRUE(f.MainMenu1->Trigger("Brannocforialarnnkompteryklnmsi1"));
  EXPECT_THAT(opener.addresses, ElementsAre("https://updates.example.org/brannoc_forma_1.docx",
                                            "https://updates.example.org/brannoc_forma_2ci_forma.docx"));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace brannoc
