/*
 * Prints the error window's document to the given print target, or to one built from the settings,
 * and shows a failure in a message box.
 */
#include "workbench/gui/error_list_print.h"

#include <QTextDocument>
#include <memory>
#include <string>

namespace wb::gui {

void PrintErrorList(const ErrorWindow& window, const Settings& settings, const std::filesystem::path& workFolder,
                    PrintTarget* target, MessageBoxes& boxes) {
  // Owns a target built from the settings only for this call; a caller's target stays the
  // caller's.
  std::unique_ptr<PrintTarget> configured;
  if (target == nullptr) {
    configured = PrintTargetFromSettings(settings, workFolder, kErrorsDefaultPdfFile, kErrorsPdfKey);
    target = configured.get();
  }
  // An empty failure text means the list was printed.
  if (const std::string failure = target->PrintText(*window.document(), {}); !failure.empty())
    boxes.Show(std::string(kErrorListNotPrinted) + "\n" + failure);
}

}  // namespace wb::gui
