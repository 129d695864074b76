// The print command of Forma 1-EM driven from the menu: the machine stamp, the two
// pages' captions and cells, the PDF they print to, the save and the locked grid.
#include <gtest/gtest.h>

#include <QImage>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "statistics/app/form1.h"
#include "statistics/app/form1_print.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/machine_stamp.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/fake_machine.h"
#include "testing/fake_print_target.h"
#include "testing/fakes.h"
#include "testing/pdf_text.h"
#include "testing/pdf_words.h"
#include "testing/temp_folder.h"
#include "workbench/core/write_failure.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;

// Tests of the Forma 1-EM print command: it stamps kStampTable of the working image with
// FakeMachineIdentity data and the clock, fills the two PrintPage objects, saves the unit and
// prints to the target named in tervalo.ini. The fixture writes a kUnitA report with figures in
// tables 1 and 42 and with an earlier stamp. It also hooks the fake machine into the window before
// the window shows. Tests read back the PDF text, label captions, grid cells, and the stamp cells
// both in memory and in the file.
constexpr int kUnitA = 5;  // "Arvanlı rayonu" in the selector
constexpr int kUnitB = 70;

class Form1PrintTest : public WindowTest {
 protected:
  Form1PrintTest() {
    // A comma decimal separator makes 12.5 print as "12,5".
    services.numberFormat = wb::NumberFormat{','};
    clock.date = {2026, 10, 13};
    clock.time = {9, 30, 15};
    report->at(1, 1, 1) = 12.5;
    report->at(1, 3, 2) = 7;
    report->at(1, 10, 30) = 4;
    report->at(42, 1, 1) = 250;
    report->at(42, 9, 13) = 3;
    // An earlier stamp: the date and time of that print.
    for (int i = 1; i <= 6; ++i) report->at(kStampTable, i, 2) = 0x11;
    for (int i = 1; i <= 4; ++i) report->at(kStampTable, i, 3) = 1;
    report->at(kStampTable, 1, 4) = 2;
    report->at(kStampTable, 2, 4) = 9;
    report->at(kStampTable, 3, 4) = 2026;
    report->at(kStampTable, 1, 5) = 8;
    report->at(kStampTable, 2, 5) = 5;
  }

  // The settings file is written into the test folder for the window to read when it starts.
  void Settings(const std::string& text) const { TempFolder::WriteAll(dir / "tervalo.ini", text); }

  TForm1& Start() {
    // The report is written only once, so a file already stamped or replaced earlier in the test
    // survives a second Start.
    if (!std::filesystem::exists(FileOf(kUnitA))) {
      EXPECT_TRUE(report->WriteFile(FileOf(kUnitA)));
    }
    return WindowTest::Start(Until::Exposed, [this](TForm1& f) { f.printing().machine = &machine; });
  }
  // Trigger fails when the item cannot be run, as in July, and this makes that failure a test
  // failure.
  void Print() { EXPECT_TRUE(Trigger("N1EMformasnapet1")); }

  wb::gui::PrintPage& Page1() { return form->printing().QuickRep1; }
  wb::gui::PrintPage& Page2() { return form->printing().Form2.QuickRep1; }
  std::string Caption(wb::gui::PrintPage& page, const char* label) { return page.Label(label).caption; }
  // Reads the stamp from the working image in memory, not from the file.
  double Stamp(int c, int r) { return form->book().images().WorkingImage.at(kStampTable, c, r); }

  static std::string PdfText(const std::filesystem::path& pdf) { return testing_fakes::PdfText(pdf); }

  std::unique_ptr<TervaloImage> report = std::make_unique<TervaloImage>();
  testing_fakes::FakeMachineIdentity machine;
};

TEST_F(Form1PrintTest, ThePdfHoldsBothPagesOverTheDrawnForm) {
  Settings("[print]\ntarget = pdf\npdf_file = forma.pdf\n");
  Start();
  Print();
  EXPECT_TRUE(boxes.shown.empty());
  const std::string text = PdfText(dir / "forma.pdf");
  // A form feed separates the two pages in the extracted text.
  const std::size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  const std::string page1 = text.substr(0, pageBreak), page2 = text.substr(pageBreak);
  for (const char* shown : {"Arvanlı rayonu", "sentyabr", "2026", "12,5", "operator", "OFFICE-PC", "10.20.30.140",
                            "00-1A-2B-3C-4D-EF", "Prok", "Hesabat", "www.prokurorluq.example"})
    EXPECT_NE(page1.find(shown), std::string::npos) << shown << " on page 1:\n" << page1;
  for (const char* shown : {"Arvanlı rayonu", "oktyabr", "13", "2026", "250", "operator", "00-1A-2B-3C-4D-EF", "Prokurorluq"})
    EXPECT_NE(page2.find(shown), std::string::npos) << shown << " on page 2:\n" << page2;
}

TEST_F(Form1PrintTest, NoTwoPrintedWordsOverlapInAnyMonthWithTheLongestUnitNames) {
  Settings("[print]\ntarget = pdf\npdf_file = forma.pdf\n");
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    clock.date = {2026, month, 28};
    Start();
    const int unit = month % 2 == 0 ? 88 : 89;  // the two longest names
    form->ComboBox1->setCurrentIndex(unit);
    Choose(unit);
    // The handler is called directly because in July the menu item cannot be triggered.
    form->N1EMformasnapet1Click();
    const std::vector<testing_fakes::PdfWord> words = testing_fakes::PdfWords(dir / "forma.pdf");
    ASSERT_GT(words.size(), 100u);
    EXPECT_EQ(testing_fakes::OverlappingWords(words), std::vector<std::string>{});
    form.reset();
  }
}

TEST_F(Form1PrintTest, PagesShowTheirFormCaptionsUntilThePrintSetsThem) {
  Settings("[print]\ntarget = pdf\n");
  Start();
  struct Case {
    bool page1;
    const char* label;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {true, "QRLabel1", "QRLabel1", "Арванлы району"},
      {true, "QRLabel7", "QRLabel7", "operator"},
      {true, "QRLabel8", "QRLabel8", "OFFICE-PC"},
      {true, "QRLabel9", "QRLabel9", "10.20.30.140"},
      {true, "QRLabel10", "QRLabel10", "00-1A-2B-3C-4D-EF\n"},
      {true, "QRLabel2", "Qrl2", "сентйабр"},
      {true, "QRLabel6", "il", "2026"},
      {true, "QRLabel5", "www.prokurorluq.example", "www.prokurorluq.example"},
      {false, "QRLabel1", "QRLabel1", "Арванлы району"},
      {false, "QRLabel2", "QRLabel2", "operator"},
      {false, "QRLabel3", "QRLabel2", "OFFICE-PC"},
      {false, "QRLabel4", "QRLabel2", "10.20.30.140"},
      {false, "QRLabel5", "QRLabel2", "00-1A-2B-3C-4D-EF\n"},
      {false, "QRLabel6", "QR", "13"},
      {false, "QRLabel7", "QR", "октйабр"},
      {false, "QRLabel8", "QR", "2026"},
  };
  // Before any print the labels show the captions the form was designed with.
  for (const Case& c : cases) EXPECT_EQ(Caption(c.page1 ? Page1() : Page2(), c.label), c.before) << c.label;
  Print();
  for (const Case& c : cases) EXPECT_EQ(Caption(c.page1 ? Page1() : Page2(), c.label), c.after) << c.label;
  // The caption and the text shown on the page differ for this label; the page shows the Latin
  // month.
  EXPECT_EQ(Page1().Label("QRLabel2").ShownText(), "sentyabr");

  const wb::gui::PrintGrid& grid1 = Page1().Grid("QRPGrid1");
  EXPECT_EQ(grid1.Cell(0, 0), "12,5");
  // Grid cells count from 0: Cell(0, 0) is column 1, data row 1, and Cell(9, 29) is column 10,
  // data row 30.
  EXPECT_EQ(grid1.Cell(1, 0), "");  // zero: an empty box
  EXPECT_EQ(grid1.Cell(2, 1), "7");
  EXPECT_EQ(grid1.Cell(9, 29), "4");
  const wb::gui::PrintGrid& grid2 = Page2().Grid("QRPGrid1");
  EXPECT_EQ(grid2.Cell(0, 0), "250");
  EXPECT_EQ(grid2.Cell(8, 12), "3");
}

TEST_F(Form1PrintTest, TheFileKeepsTheNewAddressesAndTheEarlierDateUntilTheNextSave) {
  Settings("[print]\ntarget = pdf\n");
  TForm1& f = Start();
  Print();
  EXPECT_TRUE(std::filesystem::exists(dir / "Forma_1EM.pdf"));
  // In memory: this print's stamp.
  EXPECT_EQ(Stamp(2, 2), 0x1A);
  EXPECT_EQ(Stamp(4, 3), 140);
  EXPECT_EQ(Stamp(1, 4), 13);
  EXPECT_EQ(Stamp(2, 4), 10);
  EXPECT_EQ(Stamp(3, 4), 2026);
  EXPECT_EQ(Stamp(1, 5), 9);
  EXPECT_EQ(Stamp(2, 5), 30);
  // In the file: the new MAC and address, the date and time of the earlier stamp.
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 2), 0x1A);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 4, 3), 140);
  // The file holds the earlier date 2/9 alongside the new MAC and address, until the next save.
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 1, 4), 2);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 4), 9);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 5), 5);
  EXPECT_EQ(CellInFile(kUnitA, 1, 1, 1), 12.5);

  // The grid stays locked until another unit is chosen; that save writes the date.
  EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
  Choose(kUnitB);
  EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 1, 4), 13);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 5), 30);
}

TEST_F(Form1PrintTest, WhenTheSystemCannotTellTheLabelsAndCellsKeepWhatTheyHad) {
  Settings("[print]\ntarget = pdf\n");
  Start();
  Print();
  ASSERT_EQ(Caption(Page1(), "QRLabel9"), "10.20.30.140");

  // The adapter list cannot be read: the message once per reading, "0" on both pages.
  machine.adapterError = 5;
  machine.address.reset();
  // The MAC cells are set to 1 to 6 beforehand, so finding 6 afterwards shows that a failed
  // adapter reading left them untouched.
  MachineStamp(form->book().images().WorkingImage).WriteMacAddress({1, 2, 3, 4, 5, 6});
  std::filesystem::remove(dir / "Forma_1EM.pdf");
  Print();
  // The message appears once for each reading of the adapter list, and a print reads the list
  // twice.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"GetAdaptersInfo failed. err=5", "GetAdaptersInfo failed. err=5"}));
  EXPECT_EQ(Caption(Page1(), "QRLabel10"), "0");
  EXPECT_EQ(Caption(Page2(), "QRLabel5"), "0");
  EXPECT_EQ(Stamp(6, 2), 6);
  // The host name does not resolve: the addresses of the last print stay.
  EXPECT_EQ(Caption(Page1(), "QRLabel9"), "10.20.30.140");
  EXPECT_EQ(Caption(Page2(), "QRLabel4"), "10.20.30.140");
  EXPECT_EQ(Stamp(4, 3), 140);
  EXPECT_TRUE(std::filesystem::exists(dir / "Forma_1EM.pdf"));  // printed all the same

  // No Ethernet adapter: empty MAC labels, the MAC cells as they were.
  boxes.shown.clear();
  machine.adapterError = 0;
  machine.mac.reset();
  Print();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Caption(Page1(), "QRLabel10"), "");
  EXPECT_EQ(Caption(Page2(), "QRLabel5"), "");
  // With no Ethernet adapter and no error, no message appears and the MAC cells keep 1.
  EXPECT_EQ(Stamp(1, 2), 1);
}

TEST_F(Form1PrintTest, WithTheStampOnScreenTheNewStampSurvives) {
  Settings("[print]\ntarget = pdf\n");
  TForm1& f = Start();
  f.ShowTableView(kStampTable);
  // The grid shows stamp row 2 at grid row 4.
  ASSERT_EQ(f.AdvStringGrid1->Text(2, 4), "17");  // the earlier MAC byte 0x11
  Print();
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 4), "26");  // 0x1A
  // The day 13 is at data row 4, grid row 6.
  EXPECT_EQ(f.AdvStringGrid1->Text(1, 6), "13");
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 2), 0x1A);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 4, 3), 140);
  // As before, the file keeps the earlier day until the next save.
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 1, 4), 2);
  Choose(kUnitB);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 1, 4), 13);
  EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 2), 0x1A);
}

// A save that fails is told as every other command tells it: the message names the
// file and the reason besides the tone. The pages still print what is on screen.
TEST_F(Form1PrintTest, AFailedSaveIsToldAndThePagesPrintWhatIsOnScreen) {
  Settings("[print]\ntarget = pdf\n");
  TForm1& f = Start();
  f.AdvStringGrid1->SetText(2, 3, "9");  // typed into data cell (2, 1) of table 1
  std::filesystem::remove(FileOf(kUnitA));
  // A folder in place of the file makes the save fail with EISDIR.
  std::filesystem::create_directories(FileOf(kUnitA) / "x");  // the file cannot be written
  Print();
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{300, 300}}));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{wb::WriteFailureMessage({FileOf(kUnitA).filename().string(), EISDIR})});
  EXPECT_TRUE(std::filesystem::exists(dir / "Forma_1EM.pdf"));
  // The typed 9 that could not be saved still prints, at Cell(1, 0).
  EXPECT_EQ(Page1().Grid("QRPGrid1").Cell(1, 0), "9");
  EXPECT_EQ(Page1().Grid("QRPGrid1").Cell(0, 0), "12,5");
}

TEST_F(Form1PrintTest, WhatCannotBePrintedIsReported) {
  struct Case {
    std::string settings, reason;
  };
  const Case cases[] = {
      {"[print]\ntarget = pdf\npdf_file = missing/forma.pdf\n",
       "PDF faylı yazıla bilmədi: " + (dir / "missing" / "forma.pdf").string()},
      {"[print]\ntarget = plotter\n", "Çap hədəfi tanınmadı: [print] target = plotter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Settings(c.settings);
    boxes.shown.clear();
    Start();
    Print();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Forma 1-EM çap olunmadı.\n" + c.reason});
    // The stamp and the save ran before printing failed, so the file has the new MAC.
    EXPECT_EQ(CellInFile(kUnitA, kStampTable, 2, 2), 0x1A);  // the stamp and save happened
    form.reset();
  }
}

TEST_F(Form1PrintTest, ASettingNamesAScannedBlankForm) {
  QImage scan(40, 60, QImage::Format_RGB32);
  scan.fill(Qt::gray);
  ASSERT_TRUE(scan.save(QString::fromStdString((dir / "page1.png").string())));
  Settings("[print]\ntarget = pdf\npage1_picture = page1.png\npage2_picture = missing.png\n");
  Start();
  Print();
  EXPECT_EQ(Page1().Image().picture.size(), QSize(40, 60));
  // The picture named on page 1 loads. The one on page 2 does not, so that page stays a drawn form
  // with no message.
  EXPECT_TRUE(Page2().Image().picture.isNull());  // a picture that does not load: the drawn form
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1PrintTest, InJulyOnlyTheCodeOfASendPrints) {
  clock.date = {2026, 7, 20};
  testing_fakes::FakePrintTarget target;
  TForm1& f = Start();
  f.printing().target = &target;
  // In July the menu item cannot be triggered and nothing prints.
  EXPECT_FALSE(f.MainMenu1->Trigger("N1EMformasnapet1"));
  EXPECT_TRUE(target.documents.empty());
  f.N1EMformasnapet1Click();
  ASSERT_EQ(target.documents.size(), 1u);
  ASSERT_EQ(target.documents[0].size(), 2u);
  // The two pages of the one document carry different month captions.
  EXPECT_EQ(target.documents[0][0].Label("QRLabel2").caption, "ийун");
  EXPECT_EQ(target.documents[0][1].Label("QRLabel7").caption, "ийул");
  EXPECT_EQ(target.documents[0][0].Grid("QRPGrid1").Cell(0, 0), "12,5");
  EXPECT_EQ(target.documents[0][1].Grid("QRPGrid1").Cell(0, 0), "250");

  // The reason the target gives is added after the message's first line.
  target.failure = "no paper";
  f.N1EMformasnapet1Click();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Forma 1-EM çap olunmadı.\nno paper"});
}

}  // namespace
}  // namespace tervalo
