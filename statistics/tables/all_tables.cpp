/*
 * Flattens the per-form layout spans into one list in menu order and searches it by table number.
 */
#include "statistics/tables/all_tables.h"

namespace tervalo {

std::vector<const ViewLayout*> AllTableLayouts() {
  std::vector<const ViewLayout*> all;
  for (const auto form : {Forma1EMTables(), Forma2ETables(), Forma1ETables(), FormaPSection1Tables(),
                          FormaPSection2Tables(), FormaPSections3To5Tables()}) {
    for (const ViewLayout& layout : form) all.push_back(&layout);
  }
  return all;
}

const ViewLayout* FindViewLayout(int id) {
  // Rebuilds the full list on every call and scans it in order, so if two layouts share an id, the
  // first in menu order wins.
  for (const ViewLayout* layout : AllTableLayouts())
    if (layout->table == id) return layout;
  return nullptr;
}

}  // namespace tervalo
