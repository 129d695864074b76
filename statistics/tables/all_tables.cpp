#include "statistics/tables/all_tables.h"

namespace tervalo {

std::vector<const TableLayout*> AllTableLayouts() {
  std::vector<const TableLayout*> all;
  for (const auto form : {Forma1EMTables(), Forma2ETables(), Forma1ETables(), FormaPSection1Tables(),
                          FormaPSection2Tables(), FormaPSections3To5Tables()}) {
    for (const TableLayout& layout : form) all.push_back(&layout);
  }
  return all;
}

const TableLayout* FindTableLayout(int id) {
  for (const TableLayout* layout : AllTableLayouts())
    if (layout->id == id) return layout;
  return nullptr;
}

}  // namespace tervalo
