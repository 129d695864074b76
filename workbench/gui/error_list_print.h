#pragma once
// Printing the error list, as a double-click in the error window asks in both
// programs: the window's text, page after page, every line in its colour and weight,
// to where the settings file's [print] section sends the forms:
//   target          = printer | pdf   (as for the forms; printer when missing)
//   errors_pdf_file = the list's own PDF file with target = pdf (a relative name is
//                     in the working folder; Sehvler.pdf when missing)
#include <filesystem>
#include <string_view>

#include "workbench/core/platform.h"
#include "workbench/core/settings.h"
#include "workbench/gui/error_window.h"
#include "workbench/gui/print_target.h"

namespace wb::gui {

inline constexpr std::string_view kErrorsPdfKey = "errors_pdf_file";
inline constexpr std::string_view kErrorsDefaultPdfFile = "Sehvler.pdf";
// Shown, followed by the print target's reason, when the list could not be printed.
inline constexpr std::string_view kErrorListNotPrinted = "Səhvlərin siyahısı çap olunmadı.";

// Prints the window's text, with an empty document title, to target, or when it is
// null to the target that settings name; when nothing was printed, shows why in a
// message box. The window stays as it is.
void PrintErrorList(const ErrorWindow& window, const Settings& settings, const std::filesystem::path& workFolder,
                    PrintTarget* target, MessageBoxes& boxes);

}  // namespace wb::gui
