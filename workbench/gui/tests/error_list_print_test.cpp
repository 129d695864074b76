// Printing the error list: the error window's text to the target of the settings
// file, page after page, every line in its colour and weight, and the reason shown
// when nothing could be printed.
#include "workbench/gui/error_list_print.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPrinterInfo>
#include <QString>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/fake_print_target.h"
#include "testing/fakes.h"
#include "testing/pdf_text.h"
#include "testing/temp_folder.h"
#include "workbench/core/error_log.h"
#include "workbench/core/settings.h"

namespace wb::gui {
namespace {

using testing_fakes::CommandOutput;
using testing_fakes::PdfText;
using testing_fakes::TempFolder;

// The text's lines that are not empty, a page break ("\f") a line of its own.
std::vector<std::string> TextLines(const std::string& text) {
  // getline splits on '\n' and drops the empty lines; each '\f' inside a line becomes a "\f" entry
  // of its own, with the text before it kept when not empty and the rest scanned again. For
  // example "a\fb" gives "a", "\f", "b".
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    for (std::size_t page; (page = line.find('\f')) != std::string::npos;) {
      if (page > 0) lines.push_back(line.substr(0, page));
      lines.push_back("\f");
      line.erase(0, page + 1);
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class ErrorListPrintTest : public ::testing::Test {
 protected:
  // The window is shown so that the tests can check it is still visible after printing.
  ErrorListPrintTest() { window.show(); }

  void Print(const std::string& settings, PrintTarget* target = nullptr) {
    // Relative file names in the settings resolve against dir. A null target lets PrintErrorList
    // choose from the settings, and boxes collects every message it shows.
    PrintErrorList(window, Settings::Parse(settings), dir.path(), target, boxes);
  }

  TempFolder dir;
  testing_fakes::FakeMessageBoxes boxes;
  ErrorLog log;  // outlives the window, as in the programs
  // Members are built in declaration order, so log is fully constructed before the window takes it
  // and is destroyed after it.
  ErrorWindow window{log};
};

TEST_F(ErrorListPrintTest, ThePdfHoldsEveryLineInOrderPageAfterPage) {
  std::vector<std::string> expected;
  for (int i = 1; i <= 120; ++i) {
    log.SetColour(i % 2 == 0 ? LineColour::Red : LineColour::Navy);
    log.SetBold(i % 3 == 0);
    const std::string line = "Cedvel " + std::to_string(i) + ", setir " + std::to_string(i * 7) + ": cem yanlisdir";
    log.Append(line);
    expected.push_back(line);
  }
  // pdf_file names the forms' file. With no errors_pdf_file, the list goes to Sehvler.pdf in dir.
  Print("[print]\ntarget = pdf\npdf_file = forma.pdf\n");
  EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts()[0];
  ASSERT_TRUE(std::filesystem::exists(dir / "Sehvler.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "forma.pdf"));  // the forms' file is not the list's

  std::vector<std::string> printed;
  int pages = 0;
  // The extracted text ends each page with a form feed, as the single-page case below shows, so
  // counting "\f" entries counts pages.
  for (const std::string& line : TextLines(PdfText(dir / "Sehvler.pdf"))) {
    if (line == "\f")
      ++pages;
    else
      printed.push_back(line);
  }
  EXPECT_EQ(printed, expected);
  EXPECT_GE(pages, 3);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(log.Lines().size(), 120u);
}

TEST_F(ErrorListPrintTest, TheListsOwnFileIsNamedInThePrintSection) {
  log.Append("Forma 1-EM: 3 sehv");
  std::filesystem::create_directory(dir / "out");
  // "PDF" in capitals is still taken as the pdf target.
  Print("[print]\ntarget = PDF\npdf_file = forma.pdf\nerrors_pdf_file = out/list.pdf\n");
  EXPECT_TRUE(boxes.shown.empty());
  // A one-page list yields its single line followed by one page break.
  EXPECT_EQ(TextLines(PdfText(dir / "out" / "list.pdf")), (std::vector<std::string>{"Forma 1-EM: 3 sehv", "\f"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "Sehvler.pdf"));
}

TEST_F(ErrorListPrintTest, EveryLineKeepsItsColourAndWeight) {
  log.SetColour(LineColour::Red);
  log.SetBold(true);
  log.Append("RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR");
  log.SetColour(LineColour::Green);
  log.SetBold(false);
  log.Append("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG");
  log.SetColour(LineColour::Blue);
  log.Append("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB");
  Print("[print]\ntarget = pdf\n");
  ASSERT_TRUE(boxes.shown.empty());

  // The fonts: the bold line in the bold face, the others in the regular one.
  const std::string fonts = CommandOutput("pdffonts '" + (dir / "Sehvler.pdf").string() + "'");
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
  // The trailing space matches the regular face alone, since a bold face's name continues after
  // "DejaVuSans" with no space.
  EXPECT_NE(fonts.find("DejaVuSans "), std::string::npos) << fonts;

  // The colours, line after line down the page: the first row where a pixel leans
  // to each colour (the glyphs' edges blend it with the paper).
  ASSERT_EQ(CommandOutput("pdftoppm -r 150 -png -singlefile '" + (dir / "Sehvler.pdf").string() + "' '" +
                   (dir / "page").string() + "'; echo $?"),
            "0\n");
  const QImage page(QString::fromStdString((dir / "page.png").string()));
  ASSERT_FALSE(page.isNull());
  // The scan goes row by row from the top and returns the first row holding a pixel whose chosen
  // channel beats half the sum of the other two by more than 60. A pure red (255,0,0) passes; a
  // grey (200,200,200) gives 0 and does not. It returns -1 when no pixel passes.
  const auto firstRowOf = [&page](int (QColor::*channel)() const) {
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor pixel(page.pixel(x, y));
        const int others = pixel.red() + pixel.green() + pixel.blue() - (pixel.*channel)();
        if ((pixel.*channel)() - others / 2 > 60) return y;
      }
    return -1;
  };
  const int red = firstRowOf(&QColor::red);
  const int green = firstRowOf(&QColor::green);
  const int blue = firstRowOf(&QColor::blue);
  EXPECT_GT(red, 0);
  // Rows that grow in append order show the lines drawn top to bottom, each in its own colour.
  EXPECT_GT(green, red);
  EXPECT_GT(blue, green);
}

TEST_F(ErrorListPrintTest, WhatCannotBePrintedIsShownAndTheWindowStays) {
  log.Append("Sehv");
  struct Case {
    std::string settings, reason;
  };
  // The first case fails because the folder does not exist; the second names an unknown target,
  // and its reason quotes the section and value.
  std::vector<Case> cases = {
      {"[print]\ntarget = pdf\nerrors_pdf_file = missing/list.pdf\n",
       "PDF faylı yazıla bilmədi: " + (dir / "missing" / "list.pdf").string()},
      {"[print]\ntarget = plotter\n", "Çap hədəfi tanınmadı: [print] target = plotter"},
  };
  // The printer case is added only without a default printer, because otherwise it would really
  // print.
  if (QPrinterInfo::defaultPrinter().isNull())
    cases.push_back({"[print]\ntarget = printer\n", "Sistemdə əsas printer tapılmadı."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    boxes.shown.clear();
    Print(c.settings);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Səhvlərin siyahısı çap olunmadı.\n" + c.reason});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.toPlainText(), "Sehv");
  }
  // A failed write must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

  // A file that cannot be replaced keeps what it held.
  TempFolder::WriteAll(dir / "Sehvler.pdf", "old");
  // Without write permission on the folder, Sehvler.pdf cannot be replaced.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  boxes.shown.clear();
  Print("[print]\ntarget = pdf\n");
  // Permission is restored before any check so that the folder can still be removed if an
  // expectation fails.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  // Root ignores permission bits, so these checks run only for other users.
  if (::geteuid() != 0) {
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Səhvlərin siyahısı çap olunmadı.\nPDF faylı yazıla bilmədi: " +
                                                      (dir / "Sehvler.pdf").string()});
    EXPECT_EQ(TempFolder::ReadAll(dir / "Sehvler.pdf"), "old");
  }

  // An empty list has nothing to print, and says so.
  log.Clear();
  boxes.shown.clear();
  Print("[print]\ntarget = pdf\n");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Səhvlərin siyahısı çap olunmadı.\nÇap ediləcək səhifə yoxdur."});
}

TEST_F(ErrorListPrintTest, AGivenTargetTakesTheText) {
  log.Append("Birinci");
  log.Append("Ikinci");
  testing_fakes::FakePrintTarget target;
  // A given target receives the text in place of the file the settings name.
  Print("[print]\ntarget = pdf\n", &target);
  ASSERT_EQ(target.texts.size(), 1u);
  EXPECT_EQ(target.texts[0].name, "");  // an empty document title
  EXPECT_EQ(target.texts[0].plain, "Birinci\nIkinci");
  EXPECT_FALSE(std::filesystem::exists(dir / "Sehvler.pdf"));
  EXPECT_TRUE(boxes.shown.empty());

  target.failure = "no paper";
  // With empty settings, the target's own failure text follows the fixed heading.
  Print("", &target);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Səhvlərin siyahısı çap olunmadı.\nno paper"});
}

}  // namespace
}  // namespace wb::gui
