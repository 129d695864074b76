#pragma once
// Forma P, sections III to V: what the form adds beyond its table layouts.
#include <string_view>

namespace tervalo {

// The caption of the submenu item that holds the three tables of section III table 7
// under the form item P1. The submenu item opens the submenu and has no command.
std::string_view FormaPSection3Table7SubmenuCaption();

}  // namespace tervalo
