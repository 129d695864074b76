#pragma once
// The printing part of the main window: the two print layouts, which lie on the
// window and are never shown, and the print target. The tests reach them through
// TForm1::printing().
#include <string_view>

#include "complaints/app/form1.h"
#include "workbench/gui/print_page.h"
#include "workbench/gui/print_target.h"

namespace brannoc {

// The settings of the print commands, section [print] of the settings file: the
// target (printer or pdf), each form's PDF file and optional scans of the blank forms.
inline constexpr std::string_view kForm1PdfKey = "form1_pdf_file";
inline constexpr std::string_view kForm2PdfKey = "form2_pdf_file";
inline constexpr std::string_view kForm1PictureKey = "form1_picture";
inline constexpr std::string_view kForm2PictureKey = "form2_picture";
// The PDF files when the settings ask for PDF output without naming them.
inline constexpr std::string_view kForm1DefaultPdfFile = "Brannoc_forma_1.pdf";
inline constexpr std::string_view kForm2DefaultPdfFile = "Brannoc_forma_2.pdf";

struct TForm1::Printing {
  wb::gui::PrintPage QuickRep2;  // form 1, A4 landscape
  wb::gui::PrintPage QuickRep1;  // form 2, A4 portrait

  // Where the pages go; null: the target the settings file names at the time of
  // printing.
  wb::gui::PrintTarget* target = nullptr;
};

}  // namespace brannoc
