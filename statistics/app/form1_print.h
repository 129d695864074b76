#pragma once
// The printing part of the main window: the first printed page of Forma 1-EM, which
// lies on the window and is never shown, the print form TForm2 with the second, and
// the seams printing goes through. The share channel and the tests reach it through
// TForm1::printing().
#include <string_view>

#include "statistics/app/form1.h"
#include "statistics/app/form2.h"
#include "statistics/model/settings_file.h"
#include "workbench/core/machine_identity.h"
#include "workbench/gui/print_page.h"
#include "workbench/gui/print_target.h"

namespace tervalo {

// Shown, followed by the reason, when the pages could not be printed.
inline constexpr std::string_view kPrintFailed = "Forma 1-EM çap olunmadı.";
// The PDF file when the settings ask for PDF output without naming a file.
inline constexpr std::string_view kDefaultPdfFile = "Forma_1EM.pdf";

struct TForm1::Printing {
  wb::gui::PrintPage QuickRep1;  // page 1 (table 1)
  TForm2 Form2;                  // page 2 (table 42)

  // The machine identity and the print target; null: this machine, and the target
  // that the settings file names at the time of printing.
  wb::MachineIdentity* machine = nullptr;
  wb::gui::PrintTarget* target = nullptr;

  wb::MachineIdentity& Machine() { return machine != nullptr ? *machine : ownMachine; }

  wb::LinuxMachineIdentity ownMachine;
};

}  // namespace tervalo
