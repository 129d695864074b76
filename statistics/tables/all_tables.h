#pragma once
// Every table layout, by form, and lookups over all of them.
#include <span>
#include <vector>

#include "statistics/tables/table_layout.h"

namespace tervalo {

// Each form's layouts in menu order.
std::span<const ViewLayout> Forma1EMTables();          // tables 1, 42
std::span<const ViewLayout> Forma2ETables();           // table 2
std::span<const ViewLayout> Forma1ETables();           // tables 3..13
std::span<const ViewLayout> FormaPSection1Tables();    // tables 14, 15, 38, 16, 17, 37, 18, 19
std::span<const ViewLayout> FormaPSection2Tables();    // tables 20..27
std::span<const ViewLayout> FormaPSections3To5Tables(); // tables 39, 40, 34, 41, 43, 29, 28, 35, 36, 30..33

// All layouts in menu order.
std::vector<const ViewLayout*> AllTableLayouts();

// The layout of table id, or null when no form has that table.
const ViewLayout* FindViewLayout(int id);

}  // namespace tervalo
