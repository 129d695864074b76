#pragma once
// The print form: it holds the second printed page of Forma 1-EM (table 42) and is
// never shown. The main window fills its labels and grid and prints it after page 1.
#include "workbench/gui/print_page.h"

namespace tervalo {

class TForm2 {
 public:
  // Builds the form: the page with its labels in their form captions, nothing else.
  TForm2();

  wb::gui::PrintPage QuickRep1;
};

}  // namespace tervalo
