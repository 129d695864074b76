#pragma once
// The one procedure every table view runs with its table's layout.
#include <string_view>

#include "statistics/model/report_book.h"
#include "statistics/tables/table_layout.h"

namespace tervalo {

// What a view changes beside the grid: the menus' default marks and the title label.
class ViewSurroundings {
 public:
  virtual ~ViewSurroundings() = default;
  virtual void MarkDefault(std::string_view menuItem) = 0;
  virtual void SetTitle(std::string_view title) = 0;
};

// Writes the grid back into the table shown before, reshapes and titles the grid for
// layout and shows its figures. Whatever the table shown before wrote into the header
// rows is replaced. The year gate of a layout is the caller's.
void RunTableView(ReportBook& book, const TableLayout& layout, ViewSurroundings& surroundings);

// The width and height a layout asks for, with the view geometry filled in.
int ViewWidth(const TableLayout& layout, const TervaloState& state);
int ViewHeight(const TableLayout& layout, const TervaloState& state);

}  // namespace tervalo
