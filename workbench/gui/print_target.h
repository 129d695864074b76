#pragma once
// Where printed documents go: the default printer (through CUPS) or a PDF file, as
// the settings file says. A document is either the pages of a form or a text (such as
// the error list). A target either prints every page or says why it printed none.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/settings.h"

class QTextDocument;

namespace wb::gui {

class PrintPage;

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // Prints the pages in their order as one document. Returns the empty text when
  // they went out, otherwise why nothing was printed (a sentence for the user).
  virtual std::string Print(const std::vector<const PrintPage*>& pages) = 0;
  // Prints text as one document named name, page after page on A4 portrait sheets
  // with margins of 2 cm, every character in its format's font, colour and weight
  // (black where the format gives no colour). Returns as Print does.
  virtual std::string PrintText(const QTextDocument& text, std::string_view name) = 0;
};

// The system's default printer, page after page, without preview.
class DefaultPrinterTarget : public PrintTarget {
 public:
  std::string Print(const std::vector<const PrintPage*>& pages) override;
  std::string PrintText(const QTextDocument& text, std::string_view name) override;
};

// A PDF file of A4 pages, replaced whole: a failed write leaves the old file.
class PdfFileTarget : public PrintTarget {
 public:
  explicit PdfFileTarget(std::filesystem::path file) : file_(std::move(file)) {}
  std::string Print(const std::vector<const PrintPage*>& pages) override;
  std::string PrintText(const QTextDocument& text, std::string_view name) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// The print target of the settings file, section [print]:
//   target   = printer | pdf        (printer when missing)
//   pdf_file = file name of the PDF (relative names are in the working folder;
//              defaultPdfFile when missing); a program that prints several
//              documents names each one's key instead of pdf_file
// A target value the program does not know, and a PDF file name that holds a NUL or
// another control character (IsUsableFileName), give a target that prints nothing
// and says so.
std::unique_ptr<PrintTarget> PrintTargetFromSettings(const Settings& settings, const std::filesystem::path& workFolder,
                                                     const std::filesystem::path& defaultPdfFile,
                                                     std::string_view pdfFileKey = "pdf_file");

// The scanned blank form that the settings file names under [print] key (a relative
// name is in the working folder) becomes the page's picture; without one, when the
// name is not usable (IsUsableFileName) or when it does not load, the page keeps its
// drawn form.
void UseScannedForm(PrintPage& page, const Settings& settings, std::string_view key,
                    const std::filesystem::path& workFolder);

// A page to print and the [print] key of its scanned blank form.
struct PageOnForm {
  PrintPage* page;
  std::string_view pictureKey;
};

// Prints the pages as one document, each over the scanned blank form its key names,
// to given or, when that is null, to the target the settings name (defaultPdfFile and
// pdfFileKey as PrintTargetFromSettings takes them). Returns as PrintTarget::Print;
// a scan's name that is not usable prints nothing and says so.
std::string PrintOnBlankForms(std::initializer_list<PageOnForm> pages, PrintTarget* given, const Settings& settings,
                              const std::filesystem::path& workFolder, const std::filesystem::path& defaultPdfFile,
                              std::string_view pdfFileKey = "pdf_file");

}  // namespace wb::gui
