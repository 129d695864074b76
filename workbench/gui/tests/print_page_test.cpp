// Printed pages: grid geometry, the texts as printed, the drawing of cells, labels
// and the blank form, and the two targets (PDF file, default printer).
#include "workbench/gui/print_page.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QPrinterInfo>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "testing/pdf_text.h"
#include "testing/temp_folder.h"
#include "workbench/core/settings.h"
#include "workbench/gui/print_target.h"

namespace wb::gui {
namespace {

using testing_fakes::TempFolder;

// Builds the page most tests share: a 700x1000 band at (38,38), two labels and one grid of three
// columns (36+38+36=110) and three rows (16+20+30=66), which together fill less than the grid's
// 120x70 rectangle.
PrintPage SamplePage() {
  PrintPage page("Sample", QRect(38, 38, 700, 1000));
  page.AddLabel({"Unit", QPoint(0, 20), QSize(300, 60), true, {"Rav-Ur-IzuR", 17, true, false, true}, "Щярби прокурорлуг"});
  page.AddLabel({"User", QPoint(0, 100), std::nullopt, false, {"Times New Roman", 11, true, true, false}, "Щ user"});
  page.AddGrid(PrintGrid("Grid", QRect(340, 360, 120, 70), {36, 38, 36}, {16, 20, 30}));
  return page;
}

// Dark pixels of a picture of the page within rect (page pixels at scale 1).
int InkIn(const QImage& picture, const QRect& rect) {
  // Counts pixels whose grey value is below 200. The bottom and right edges of rect are included,
  // so callers shrink cell rects by 2 px on each side to keep the cell borders out of the count.
  int ink = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(picture.pixel(x, y)) < 200) ++ink;
  return ink;
}

using testing_fakes::PdfText;

// CellRect takes the column first and the row second. For example, CellRect(2,1) starts at x
// 340+36+38=414 and y 360+16=376 and measures 36x20. An index of 3 and an unknown label name both
// throw std::out_of_range.
TEST(PrintPageTest, GridCellsFollowTheColumnWidthsAndRowHeights) {
  PrintPage page = SamplePage();
  const PrintGrid& grid = page.Grid("Grid");
  EXPECT_EQ(grid.CellRect(0, 0), QRect(340, 360, 36, 16));
  EXPECT_EQ(grid.CellRect(2, 1), QRect(340 + 36 + 38, 376, 36, 20));
  EXPECT_EQ(grid.CellRect(1, 2), QRect(376, 396, 38, 30));
  EXPECT_EQ(grid.Rect(), QRect(340, 360, 120, 70));  // the rectangle may reach past the cells
  EXPECT_THROW(grid.CellRect(3, 0), std::out_of_range);
  EXPECT_THROW(page.Grid("Grid").SetCell(0, 3, "1"), std::out_of_range);
  EXPECT_THROW(page.Label("Nobody"), std::out_of_range);
}

// The label set in the form's family is expected to show its text with the letters converted,
// while the Times New Roman label keeps its text as given.
TEST(PrintPageTest, TheFormsOwnFontPrintsNationalLetters) {
  const PrintPage page = SamplePage();
  EXPECT_EQ(page.Label("Unit").ShownText(), "Hərbi prokurorluq");
  EXPECT_EQ(page.Label("User").ShownText(), "Щ user");  // another font prints the text as it is
}

// Cell rects are in band coordinates, so they are moved by the band's top-left (38,38) to reach
// the page pixels that Render returns. Only the cell given a value gains ink; its neighbour (2,2)
// stays blank.
TEST(PrintPageTest, CaptionsAndCellsAreDrawnInTheirPlaces) {
  PrintPage page = SamplePage();
  const QPoint band = page.band().topLeft();
  PrintGrid& grid = page.Grid("Grid");
  const QRect filled = grid.CellRect(1, 2).translated(band).adjusted(2, 2, -2, -2);
  const QRect empty = grid.CellRect(2, 2).translated(band).adjusted(2, 2, -2, -2);
  EXPECT_EQ(InkIn(page.Render(), filled), 0);
  grid.SetCell(1, 2, "12,5");
  const QImage picture = page.Render();
  EXPECT_GT(InkIn(picture, filled), 10);
  EXPECT_EQ(InkIn(picture, empty), 0);
  EXPECT_GT(InkIn(picture, QRect(band + QPoint(0, 100), QSize(60, 14))), 10);  // the growing label
  // Rows 0..35 lie above the band's top at y 38.
  EXPECT_EQ(InkIn(picture, QRect(0, 0, 794, 36)), 0);  // nothing outside the band
}

// Sets up neighbouring labels in one form font, a long Unit label in a fixed box, and a text
// pushed straight into the image's drawn texts. Texts() must return all seven with no two line
// rectangles overlapping.
TEST(PrintPageTest, ALabelIsFittedIntoWhatItsNeighboursLeaveInItsOwnFamily) {
  PrintPage page("Sample", QRect(38, 38, 700, 1000));
  const PrintFont forms{"Rav-Ur-IzuR", 13, true, false, true};
  page.AddLabel({"Day", QPoint(56, 896), std::nullopt, false, forms, "28"});
  page.AddLabel({"Month", QPoint(82, 896), std::nullopt, false, forms, "сентйабр"});
  page.AddLabel({"Year", QPoint(128, 896), std::nullopt, false, forms, "2026"});
  page.AddLabel({"Unit", QPoint(0, 36), QSize(354, 97), true, {"Rav-Ur-IzuR", 17, true, false, true},
                 "Мяр.ап. - Ямялиййат-ахтарыш фяалиййятиня нязарят шюбяси, Статистика вя информасийа шюбяси, "
                 "Йеткинлик йашына чатмайанларын ишляри шюбяси"});
  page.AddLabel({"User", QPoint(0, 118), std::nullopt, false, {"Times New Roman", 11, true, true, false}, "operator"});
  page.AddLabel({"Name", QPoint(10, 300), std::nullopt, false, forms, "Йеткинлик йашына чатмайанларын ишляри шюбяси"});
  page.Image().drawn.texts.push_back({QRect(200, 290, 300, 40), forms, "Бранноъ. 2 нюмряли форма", Qt::AlignCenter});

  const std::vector<LaidOutText> texts = page.Texts();
  ASSERT_EQ(texts.size(), 7u);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(texts[i].lines.intersects(texts[j].lines)) << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
  // Finds a laid-out text by its shown text. A missing one records a failure and returns an empty
  // LaidOutText, so the remaining checks still run.
  const auto drawn = [&](const char* text) {
    for (const LaidOutText& t : texts)
      if (t.text == QString::fromUtf8(text)) return t;
    ADD_FAILURE() << text;
    return LaidOutText{};
  };
  // What fits stays as the form gives it; what does not is condensed or smaller, never cut.
  for (const char* fitting : {"28", "2026", "operator"}) {
    const QFont font = drawn(fitting).font;
    // A text that fits keeps its pixel size and no stretch: 11 for "operator", picked out by its
    // first letter, and 13 for the others.
    EXPECT_EQ(font.pixelSize(), fitting[0] == 'o' ? 11 : 13) << fitting;
    EXPECT_EQ(font.stretch(), QFont::AnyStretch) << fitting;
  }
  const struct {
    const char* text;
    int height;
  } narrowed[] = {
      {"sentyabr", 13},
      {"Yetkinlik yaşına çatmayanların işləri şöbəsi", 13},
      {"Mər.ap. - Əməliyyat-axtarış fəaliyyətinə nəzarət şöbəsi, Statistika və informasiya şöbəsi, "
       "Yetkinlik yaşına çatmayanların işləri şöbəsi", 17},
  };
  // A text that does not fit is drawn in DejaVu Sans, either with a stretch set or with a pixel
  // size below the form's. It stays inside its box and starts at the box's top-left.
  for (const auto& n : narrowed) {
    const LaidOutText t = drawn(n.text);
    EXPECT_EQ(t.font.family(), QStringLiteral("DejaVu Sans")) << n.text;
    EXPECT_TRUE(t.font.stretch() != QFont::AnyStretch || t.font.pixelSize() < n.height) << n.text;
    EXPECT_TRUE(t.box.contains(t.lines)) << n.text;
    EXPECT_EQ(t.lines.topLeft(), t.box.topLeft()) << n.text;  // where the form puts the label
  }
  // "sentyabr" starts at x 82 and must end by 126, two pixels short of the Year label at 128. The
  // long name at x 10 must end before the centred text on the same rows begins.
  EXPECT_LE(drawn("sentyabr").lines.right(), 128 - 2);
  EXPECT_LT(drawn("Yetkinlik yaşına çatmayanların işləri şöbəsi").lines.right(),
            drawn("Brannoc. 2 nömrəli forma").lines.left());
  // The Unit box keeps its width of 354, but its bottom may not pass 118, where the User label
  // starts, even though 36+97 would reach 133.
  EXPECT_LE(page.LabelBox(page.Label("Unit")).bottom(), 118);
  EXPECT_EQ(page.LabelBox(page.Label("Unit")).width(), 354);  // the form's width stays
}

// With no picture set, the drawn box gets ink. Once a 20x20 picture is set, the drawn box is left
// out, and the picture covers the 200x200 image rect, so page point (100,100) in the band takes
// its colour.
TEST(PrintPageTest, AScannedPictureTakesThePlaceOfTheDrawnForm) {
  PrintPage page = SamplePage();
  page.Image().rect = QRect(0, 0, 200, 200);
  page.Image().drawn.boxes.push_back(QRect(10, 300, 50, 50));
  const QRect drawnBox = QRect(10, 300, 50, 50).translated(page.band().topLeft());
  EXPECT_GT(InkIn(page.Render(), drawnBox), 0);
  page.Image().picture = QImage(20, 20, QImage::Format_RGB32);
  page.Image().picture.fill(QColor(200, 0, 0));
  const QImage picture = page.Render();
  EXPECT_EQ(InkIn(picture, drawnBox), 0);
  EXPECT_EQ(QColor(picture.pixel(page.band().topLeft() + QPoint(100, 100))), QColor(200, 0, 0));
}

// An empty string from Print means success. Each '\f' in PdfText's output is read as a page end.
// The caption change and "828" belong to the second page only, and "271" to the first page only.
TEST(PrintTargetTest, APdfFileHoldsEveryPageInOrder) {
  TempFolder dir;
  PrintPage first = SamplePage();
  PrintPage second = SamplePage();
  first.Grid("Grid").SetCell(0, 0, "271");
  second.Label("Unit").caption = "Бакы";
  second.Grid("Grid").SetCell(2, 1, "828");
  PdfFileTarget target(dir / "pages.pdf");
  ASSERT_EQ(target.Print({&first, &second}), "");
  const std::string text = PdfText(dir / "pages.pdf");
  const std::size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  EXPECT_NE(text.find('\f', pageBreak + 1), std::string::npos);  // the second page ends too
  EXPECT_LT(text.find("Hərbi prokurorluq"), pageBreak);
  EXPECT_LT(text.find("271"), pageBreak);
  EXPECT_GT(text.find("Bakı"), pageBreak);
  EXPECT_GT(text.find("828"), pageBreak);
  EXPECT_EQ(text.find("271", pageBreak), std::string::npos);
}

// A path inside a folder that does not exist fails with a message naming the path and leaves no
// file behind. An empty page list fails too. The printer check runs only on machines with no
// default printer.
TEST(PrintTargetTest, WhatCannotBePrintedIsToldAndNothingIsLeft) {
  TempFolder dir;
  const PrintPage page = SamplePage();
  const std::filesystem::path pdf = dir / "missing" / "pages.pdf";
  const std::string failure = PdfFileTarget(pdf).Print({&page});
  EXPECT_EQ(failure, "PDF faylı yazıla bilmədi: " + pdf.string());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(PdfFileTarget(dir / "none.pdf").Print({}).empty());

  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  EXPECT_EQ(DefaultPrinterTarget().Print({&page}), "Sistemdə əsas printer tapılmadı.");
}

// Empty settings or "Printer" choose the printer. "pdf", in any letter case, chooses a PDF file: a
// relative pdf_file is resolved under the work folder, an absolute one is kept, and without
// pdf_file the default name passed in is used.
TEST(PrintTargetTest, TheSettingsChooseTheTarget) {
  const std::filesystem::path work = "/work/folder";
  struct Case {
    const char* settings;
    const char* pdf;  // null: the default printer
  };
  const Case cases[] = {
      {"", nullptr},
      {"[print]\ntarget = Printer\n", nullptr},
      {"[print]\ntarget = pdf\n", "/work/folder/default.pdf"},
      {"[print]\ntarget = PDF\npdf_file = out/forma.pdf\n", "/work/folder/out/forma.pdf"},
      {"[print]\ntarget = pdf\npdf_file = /tmp/forma.pdf\n", "/tmp/forma.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const std::unique_ptr<PrintTarget> target = PrintTargetFromSettings(Settings::Parse(c.settings), work, "default.pdf");
    if (c.pdf == nullptr) {
      EXPECT_NE(dynamic_cast<DefaultPrinterTarget*>(target.get()), nullptr);
    } else {
      const auto* pdf = dynamic_cast<PdfFileTarget*>(target.get());
      ASSERT_NE(pdf, nullptr);
      EXPECT_EQ(pdf->file(), c.pdf);
    }
  }
  const PrintPage page = SamplePage();
  // An unknown target still yields a target, but its Print returns a message naming the setting.
  EXPECT_EQ(PrintTargetFromSettings(Settings::Parse("[print]\ntarget = plotter\n"), work, "x.pdf")->Print({&page}),
            "Çap hədəfi tanınmadı: [print] target = plotter");
  // A file name with a NUL or another control character prints nothing, and says why.
  struct Refused {
    std::string settings, key;
  };
  // The length 52 keeps the embedded NUL inside the first string; building it from the literal
  // alone would stop at the NUL.
  const Refused refused[] = {
      {std::string("[print]\ntarget = pdf\npdf_file = /tmp/forma.pdf\0.png\n", 52), "pdf_file"},
      {"[print]\ntarget = pdf\nerrors_pdf_file = sehv\x1Bler.pdf\n", "errors_pdf_file"},
  };
  // The fourth argument names the key to read the file name from. A control character in that name
  // yields a target that is not a PdfFileTarget, whose Print returns a refusal naming the key.
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.key);
    const auto target = PrintTargetFromSettings(Settings::Parse(r.settings), work, "x.pdf", r.key);
    EXPECT_EQ(dynamic_cast<PdfFileTarget*>(target.get()), nullptr);
    EXPECT_EQ(target->Print({&page}), "Çap edilmədi: [print] " + r.key + " ayarındakı fayl adında idarəetmə simvolu var.");
  }
  // PrintOnBlankForms checks each page's picture key the same way, so a tab in the file name gets
  // the same refusal.
  PrintPage onForm = SamplePage();
  EXPECT_EQ(PrintOnBlankForms({{&onForm, "form1_picture"}}, nullptr,
                              Settings::Parse("[print]\ntarget = pdf\nform1_picture = scan\t1.png\n"), work, "x.pdf"),
            "Çap edilmədi: [print] form1_picture ayarındakı fayl adında idarəetmə simvolu var.");

  // A program that prints several documents names each one's file under its own key.
  const Settings two = Settings::Parse("[print]\ntarget = pdf\npdf_file = a.pdf\nform2_pdf_file = b.pdf\n");
  // Each key is looked up on its own. form2_pdf_file gives b.pdf, while form1_pdf_file is absent
  // and falls back to d.pdf rather than to pdf_file's a.pdf.
  const auto second = PrintTargetFromSettings(two, work, "d.pdf", "form2_pdf_file");
  const auto first = PrintTargetFromSettings(two, work, "d.pdf", "form1_pdf_file");
  ASSERT_NE(dynamic_cast<PdfFileTarget*>(second.get()), nullptr);
  ASSERT_NE(dynamic_cast<PdfFileTarget*>(first.get()), nullptr);
  EXPECT_EQ(dynamic_cast<PdfFileTarget*>(second.get())->file(), "/work/folder/b.pdf");
  EXPECT_EQ(dynamic_cast<PdfFileTarget*>(first.get())->file(), "/work/folder/d.pdf");
}

// A page of a form that lies on its side: a band wider than a portrait page.
PrintPage LandscapePage() {
  // The band runs to x 19+1085=1104, past the 794-pixel width of a portrait picture.
  PrintPage page("Wide", QRect(19, 38, 1085, 715), PageOrientation::Landscape);
  page.AddLabel({"Right", QPoint(900, 600), std::nullopt, false, {"Arial", 14, false, false, false}, "EAST 4711"});
  return page;
}

TEST(PrintPageTest, ALandscapePageLiesOnItsSide) {
  const PrintPage page = LandscapePage();
  // For landscape, PaperSize swaps kPageWidth and kPageHeight, and Render at scale 1 gives
  // 1123x794.
  EXPECT_EQ(page.PaperSize(), QSizeF(PrintPage::kPageHeight, PrintPage::kPageWidth));
  EXPECT_EQ(SamplePage().PaperSize(), QSizeF(PrintPage::kPageWidth, PrintPage::kPageHeight));
  const QImage picture = page.Render();
  EXPECT_EQ(picture.size(), QSize(1123, 794));
  // The label at band point (900,600) lands at page pixel (919,638).
  EXPECT_GT(InkIn(picture, QRect(919, 638, 60, 14)), 10);  // drawn beyond a portrait page's width
}

TEST(PrintPageTest, AGridsLinesTakeItsColourAndItsBrushLiesOverItsCells) {
  PrintPage page = SamplePage();
  PrintGrid& grid = page.Grid("Grid");
  // The inner cell is blank before the line, brush and colour settings are made.
  const QRect cell = grid.CellRect(1, 2).translated(page.band().topLeft()).adjusted(2, 2, -2, -2);
  EXPECT_EQ(InkIn(page.Render(), cell), 0);
  grid.lines = GridLine::Solid;
  grid.lineColour = QColor(0, 0, 0x80);
  grid.cellBrush = Qt::VerPattern;
  grid.brushColour = QColor(0, 0, 0x80);
  const QImage picture = page.Render(2.0);
  EXPECT_GT(InkIn(picture, QRect(cell.topLeft() * 2, cell.size() * 2)), 10);
  // At scale 2, every coordinate doubles. Ten pixels below cell (1,0)'s top-left lies on its left
  // border, so that pixel must be bluish rather than grey.
  const QPoint onLine = (grid.CellRect(1, 0).topLeft() + page.band().topLeft()) * 2 + QPoint(0, 10);
  const QColor line(picture.pixel(onLine));
  EXPECT_LT(line.red(), 100);
  EXPECT_GT(line.blue(), line.red() + 30);
}

TEST(PrintTargetTest, PortraitAndLandscapePagesKeepTheirOrientationInOnePdf) {
  TempFolder dir;
  const PrintPage portrait = SamplePage();
  const PrintPage landscape = LandscapePage();
  ASSERT_EQ(PdfFileTarget(dir / "mixed.pdf").Print({&portrait, &landscape, &portrait}), "");
  std::string info;
  // pdfinfo's output is read through a pipe. If popen fails, info stays empty and the size checks
  // below fail and print it.
  if (FILE* pipe = ::popen(("pdfinfo -f 1 -l 3 '" + (dir / "mixed.pdf").string() + "'").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, n);
    ::pclose(pipe);
  }
  // pdfinfo gives sizes in points: 595x842 is A4 portrait and 842x595 is A4 landscape.
  EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  842 x 595"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  595 x 842"), std::string::npos) << info;
  const std::string text = PdfText(dir / "mixed.pdf");
  const std::size_t firstBreak = text.find('\f');
  // The landscape label must lie between the first and second page ends, that is, on page 2.
  EXPECT_GT(text.find("EAST 4711"), firstBreak);
  EXPECT_LT(text.find("EAST 4711"), text.find('\f', firstBreak + 1));
}

}  // namespace
}  // namespace wb::gui
