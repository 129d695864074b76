#include "workbench/gui/print_target.h"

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

#include "workbench/gui/print_page.h"

namespace wb::gui {
namespace {

// Why nothing was printed, as the user reads it.
constexpr std::string_view kNoDefaultPrinter = "Sistemdə əsas printer tapılmadı.";
constexpr std::string_view kPrinterRefused = "Printer çapı qəbul etmədi: ";
constexpr std::string_view kPdfNotWritten = "PDF faylı yazıla bilmədi: ";
constexpr std::string_view kUnknownTarget = "Çap hədəfi tanınmadı: [print] target = ";
constexpr std::string_view kNoPages = "Çap ediləcək səhifə yoxdur.";

constexpr int kPdfResolution = 300;

std::string S(const QString& text) { return text.toUtf8().toStdString(); }

QPageLayout::Orientation OrientationOf(const PrintPage& page) {
  return page.orientation() == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PreparePage(QPagedPaintDevice& device, const PrintPage& first) {
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  device.setPageOrientation(OrientationOf(first));
}

// Paints the pages on an open device, a new sheet for each page after the first,
// each sheet turned as its page lies.
bool PaintPages(QPagedPaintDevice& device, int resolution, const std::vector<const PrintPage*>& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = resolution / 96.0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const bool turned = i > 0 && pages[i]->orientation() != pages[i - 1]->orientation();
    if (turned && !device.setPageOrientation(OrientationOf(*pages[i]))) {
      painter.end();
      return false;
    }
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    painter.save();
    painter.scale(scale, scale);
    pages[i]->Paint(painter);
    painter.restore();
  }
  return painter.end();
}

// Prints nothing and says that the settings name no target the program knows.
class UnknownTarget : public PrintTarget {
 public:
  explicit UnknownTarget(std::string value) : value_(std::move(value)) {}
  std::string Print(const std::vector<const PrintPage*>&) override { return std::string(kUnknownTarget) + value_; }

 private:
  std::string value_;
};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string DefaultPrinterTarget::Print(const std::vector<const PrintPage*>& pages) {
  if (pages.empty()) return std::string(kNoPages);
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::string(kNoDefaultPrinter);
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(QString::fromStdString(pages.front()->name()));
  PreparePage(printer, *pages.front());
  if (!printer.isValid() || !PaintPages(printer, printer.resolution(), pages) || printer.printerState() == QPrinter::Error)
    return std::string(kPrinterRefused) + S(info.printerName());
  return {};
}

std::string PdfFileTarget::Print(const std::vector<const PrintPage*>& pages) {
  const std::string failed = std::string(kPdfNotWritten) + file_.string();
  if (pages.empty()) return std::string(kNoPages);
  QSaveFile file(QString::fromStdString(file_.string()));
  if (!file.open(QIODevice::WriteOnly)) return failed;
  {
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setCreator("workbench");
    PreparePage(writer, *pages.front());
    if (!PaintPages(writer, kPdfResolution, pages)) {
      file.cancelWriting();
      return failed;
    }
  }
  if (!file.commit()) return failed;
  return {};
}

std::unique_ptr<PrintTarget> PrintTargetFromSettings(const Settings& settings, const std::filesystem::path& workFolder,
                                                     const std::filesystem::path& defaultPdfFile,
                                                     std::string_view pdfFileKey) {
  const std::string target = Lower(settings.Get("print", "target", "printer"));
  if (target == "printer") return std::make_unique<DefaultPrinterTarget>();
  if (target == "pdf") {
    std::filesystem::path file = settings.Get("print", pdfFileKey, "");
    if (file.empty()) file = defaultPdfFile;
    return std::make_unique<PdfFileTarget>(file.is_absolute() ? file : workFolder / file);
  }
  return std::make_unique<UnknownTarget>(settings.Get("print", "target", ""));
}

void UseScannedForm(PrintPage& page, const Settings& settings, std::string_view key,
                    const std::filesystem::path& workFolder) {
  page.Image().picture = QImage();
  const std::filesystem::path file = settings.Get("print", key, "");
  if (file.empty()) return;
  page.Image().picture = QImage(QString::fromStdString((file.is_absolute() ? file : workFolder / file).string()));
}

}  // namespace wb::gui
