/*
 * Sends a finished document either to the default printer or to a PDF file, or refuses it with a
 * sentence for the user. A document is either a form's pages or a copy of a QTextDocument, and
 * both are reached through the Sheets interface as numbered sheets in page pixels. PaintSheets
 * draws those sheets on any paged device, and PrintOnDefaultPrinter and WritePdf each prepare a
 * device around it. PrintTargetFromSettings reads the [print] section to pick the target.
 * PrintOnBlankForms checks every scan name first, then lays each scan under its page, then prints.
 */
#include "workbench/gui/print_target.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

#include "workbench/gui/print_page.h"

namespace wb::gui {
namespace {

// Why nothing was printed, as the user reads it.
constexpr std::string_view kNoDefaultPrinter = "Sistemdə əsas printer tapılmadı.";
constexpr std::string_view kPrinterRefused = "Printer çapı qəbul etmədi: ";
constexpr std::string_view kPdfNotWritten = "PDF faylı yazıla bilmədi: ";
constexpr std::string_view kUnknownTarget = "Çap hədəfi tanınmadı: [print] target = ";
constexpr std::string_view kNoPages = "Çap ediləcək səhifə yoxdur.";
constexpr std::string_view kNotPrinted = "Çap edilmədi: ";

// Dots per inch of a written PDF; PaintSheets scales page pixels by 300 / 96 = 3.125 for it.
constexpr int kPdfResolution = 300;
// The margins of a printed text on every side, in page pixels (2 cm).
constexpr double kTextMargin = 20.0 / 25.4 * 96.0;

// Turns Qt text into the UTF-8 std::string that the messages are built from.
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

QPageLayout::Orientation QtOrientation(PageOrientation orientation) {
  return orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A document as a device prints it: its sheets in order, each painted in page pixels
// (96 per inch) from the paper's top-left corner.
class Sheets {
 public:
  virtual ~Sheets() = default;
  virtual std::size_t Count() const = 0;
  virtual PageOrientation Orientation(std::size_t sheet) const = 0;
  virtual void Paint(std::size_t sheet, QPainter& painter) const = 0;
};

// The pages of a form, a sheet each.
class PageSheets : public Sheets {
 public:
  // Holds a reference, not a copy, so the caller's vector must outlive this object; each use here
  // is a temporary inside one call.
  explicit PageSheets(const std::vector<const PrintPage*>& pages) : pages_(pages) {}
  std::size_t Count() const override { return pages_.size(); }
  PageOrientation Orientation(std::size_t sheet) const override { return pages_[sheet]->orientation(); }
  void Paint(std::size_t sheet, QPainter& painter) const override { pages_[sheet]->Paint(painter); }

 private:
  const std::vector<const PrintPage*>& pages_;
};

// A text laid out on A4 portrait sheets: a copy of it, so that the original (a
// window's document) keeps its own layout.
class TextSheets : public Sheets {
 public:
  // The clone is owned here, and setting its margin and page size paginates the clone only;
  // emptiness is read from the original text.
  explicit TextSheets(const QTextDocument& text) : text_(text.clone()), empty_(text.isEmpty()) {
    QTextFrameFormat frame = text_->rootFrame()->frameFormat();
    frame.setMargin(kTextMargin);
    text_->rootFrame()->setFrameFormat(frame);
    // The page size makes the clone's layout break into sheets of PrintPage's page size, and
    // pageCount counts those sheets.
    text_->setPageSize(QSizeF(PrintPage::kPageWidth, PrintPage::kPageHeight));
  }
  // An empty text gives zero sheets, so the callers report kNoPages instead of printing a blank
  // sheet.
  std::size_t Count() const override { return empty_ ? 0 : static_cast<std::size_t>(text_->pageCount()); }
  PageOrientation Orientation(std::size_t) const override { return PageOrientation::Portrait; }
  void Paint(std::size_t sheet, QPainter& painter) const override {
    const double height = text_->pageSize().height();
    // Sheet n shows the band of the laid-out text from n·height to (n+1)·height; for example,
    // sheet 2 starts at 2·height.
    const QRectF view(0, static_cast<double>(sheet) * height, text_->pageSize().width(), height);
    // Shifts that band up to the paper's top, and the clip keeps the next sheet's lines from
    // bleeding in.
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Text whose format gives no colour is drawn black rather than in the palette's default.
    context.palette.setColor(QPalette::Text, Qt::black);
    text_->documentLayout()->draw(&painter, context);
  }

 private:
  std::unique_ptr<QTextDocument> text_;
  bool empty_;
};

void PrepareDevice(QPagedPaintDevice& device, PageOrientation orientation) {
  device.setPageSize(QPageSize(QPageSize::A4));
  // Zero margins, together with full-page mode on the printer, put page pixel (0,0) at the paper's
  // corner.
  device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  device.setPageOrientation(QtOrientation(orientation));
}

// Paints the sheets on an open device, a new sheet for each after the first, each
// sheet turned as it lies.
bool PaintSheets(QPagedPaintDevice& device, int resolution, const Sheets& sheets) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Converts page pixels (96 per inch) to device pixels; for example, a 600 dpi printer gives a
  // scale of 6.25.
  const double scale = resolution / 96.0;
  for (std::size_t i = 0; i < sheets.Count(); ++i) {
    // The orientation is changed only where it differs from the previous sheet's, and it is set
    // before newPage so that the new sheet takes it.
    const bool turned = i > 0 && sheets.Orientation(i) != sheets.Orientation(i - 1);
    if (turned && !device.setPageOrientation(QtOrientation(sheets.Orientation(i)))) {
      // Ends the painter on every failure so the device is not left open.
      painter.end();
      return false;
    }
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    // The save/restore pair keeps this sheet's scale and any translation or clip from Paint off
    // the next sheet.
    painter.save();
    painter.scale(scale, scale);
    sheets.Paint(i, painter);
    painter.restore();
  }
  // A failing end also counts as a failed print.
  return painter.end();
}

// Prints the sheets on the system's default printer as the document name.
std::string PrintOnDefaultPrinter(const Sheets& sheets, const std::string& name) {
  // An empty document fails before a printer is looked for.
  if (sheets.Count() == 0) return std::string(kNoPages);
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::string(kNoDefaultPrinter);
  QPrinter printer(info, QPrinter::HighResolution);
  // Makes painting start at the paper's corner rather than at the printable area's corner.
  printer.setFullPage(true);
  printer.setDocName(QString::fromStdString(name));
  // The device starts in the first sheet's orientation; PaintSheets turns it for later sheets.
  PrepareDevice(printer, sheets.Orientation(0));
  // Fails on an invalid printer, a failed paint, or a printer that ended in the error state; any
  // of these names the printer in the message.
  if (!printer.isValid() || !PaintSheets(printer, printer.resolution(), sheets) || printer.printerState() == QPrinter::Error)
    return std::string(kPrinterRefused) + S(info.printerName());
  return {};
}

// Writes the sheets into the PDF file, replaced whole: a failed write leaves the old file.
std::string WritePdf(const std::filesystem::path& path, const Sheets& sheets) {
  const std::string failed = std::string(kPdfNotWritten) + path.string();
  // Checked before the file is opened, so an empty document leaves the file untouched.
  if (sheets.Count() == 0) return std::string(kNoPages);
  // QSaveFile writes to a temporary file, and only commit puts it in place of the old one.
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) return failed;
  {
    // The writer lives in its own scope so that it finishes the PDF in the file before commit.
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setCreator("workbench");
    PrepareDevice(writer, sheets.Orientation(0));
    if (!PaintSheets(writer, kPdfResolution, sheets)) {
      // Drops the half-written temporary file, so the old PDF stays.
      file.cancelWriting();
      return failed;
    }
  }
  if (!file.commit()) return failed;
  return {};
}

// Prints nothing and says that the settings name no target the program knows.
// A target the settings do not allow: prints nothing and says why.
class RefusingTarget : public PrintTarget {
 public:
  explicit RefusingTarget(std::string refusal) : refusal_(std::move(refusal)) {}
  // Both kinds of document get the same refusal, whatever they hold.
  std::string Print(const std::vector<const PrintPage*>&) override { return refusal_; }
  std::string PrintText(const QTextDocument&, std::string_view) override { return refusal_; }

 private:
  std::string refusal_;
};

// The refusal of a [print] file name setting that IsUsableFileName refuses.
std::string UnusableFileRefusal(std::string_view key) {
  // For example, the key "pdf_file" gives kNotPrinted, then UnusableFileNameText of "[print]
  // pdf_file", then a full stop.
  return std::string(kNotPrinted) + UnusableFileNameText("[print] " + std::string(key)) + ".";
}

// Lowers only ASCII letters, so "PDF" becomes "pdf" and other bytes stay as they are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string DefaultPrinterTarget::Print(const std::vector<const PrintPage*>& pages) {
  // With no pages the name is empty, and the print stops at kNoPages anyway.
  return PrintOnDefaultPrinter(PageSheets(pages), pages.empty() ? std::string() : pages.front()->name());
}

std::string DefaultPrinterTarget::PrintText(const QTextDocument& text, std::string_view name) {
  return PrintOnDefaultPrinter(TextSheets(text), std::string(name));
}

std::string PdfFileTarget::Print(const std::vector<const PrintPage*>& pages) { return WritePdf(file_, PageSheets(pages)); }

// A PDF takes its file from the settings, so the document name is not used.
std::string PdfFileTarget::PrintText(const QTextDocument& text, std::string_view) {
  return WritePdf(file_, TextSheets(text));
}

std::unique_ptr<PrintTarget> PrintTargetFromSettings(const Settings& settings, const std::filesystem::path& workFolder,
                                                     const std::filesystem::path& defaultPdfFile,
                                                     std::string_view pdfFileKey) {
  // Matched without regard to ASCII case; a missing value means the printer.
  const std::string target = Lower(settings.Get("print", "target", "printer"));
  if (target == "printer") return std::make_unique<DefaultPrinterTarget>();
  if (target == "pdf") {
    const std::string name = settings.Get("print", pdfFileKey, "");
    // The usability check comes before the fallback to defaultPdfFile.
    if (!IsUsableFileName(name)) return std::make_unique<RefusingTarget>(UnusableFileRefusal(pdfFileKey));
    std::filesystem::path file = name;
    if (file.empty()) file = defaultPdfFile;
    // A relative name is joined to the working folder; for example, "out.pdf" becomes
    // workFolder/out.pdf.
    return std::make_unique<PdfFileTarget>(file.is_absolute() ? file : workFolder / file);
  }
  // Quotes the value as written, not lowercased.
  return std::make_unique<RefusingTarget>(std::string(kUnknownTarget) + settings.Get("print", "target", ""));
}

std::string PrintOnBlankForms(std::initializer_list<PageOnForm> pages, PrintTarget* given, const Settings& settings,
                              const std::filesystem::path& workFolder, const std::filesystem::path& defaultPdfFile,
                              std::string_view pdfFileKey) {
  std::vector<const PrintPage*> printed;
  // Every scan name is checked before any page is touched, so a refusal leaves all pages as they
  // were.
  for (const PageOnForm& p : pages)
    if (!IsUsableFileName(settings.Get("print", p.pictureKey, ""))) return UnusableFileRefusal(p.pictureKey);
  for (const PageOnForm& p : pages) {
    UseScannedForm(*p.page, settings, p.pictureKey, workFolder);
    printed.push_back(p.page);
  }
  // Owns the target made from the settings, only when none is given; it lives until Print returns.
  std::unique_ptr<PrintTarget> configured;
  PrintTarget* target = given;
  if (target == nullptr) {
    configured = PrintTargetFromSettings(settings, workFolder, defaultPdfFile, pdfFileKey);
    target = configured.get();
  }
  return target->Print(printed);
}

void UseScannedForm(PrintPage& page, const Settings& settings, std::string_view key,
                    const std::filesystem::path& workFolder) {
  // Cleared first so that a scan from an earlier print does not stay when this one is missing.
  page.Image().picture = QImage();
  const std::string name = settings.Get("print", key, "");
  if (name.empty() || !IsUsableFileName(name)) return;
  const std::filesystem::path file = name;
  // A file that does not load gives a null image, the same as the cleared picture.
  page.Image().picture = QImage(QString::fromStdString((file.is_absolute() ? file : workFolder / file).string()));
}

}  // namespace wb::gui
