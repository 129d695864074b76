#pragma once
// The one procedure both form views run with their form's layout.
#include <string_view>

#include "complaints/forms/form_layouts.h"
#include "complaints/model/report_book.h"

namespace brannoc {

// What a view changes beside the grid: the menu bar's default item and the title.
class ViewSurroundings {
 public:
  virtual ~ViewSurroundings() = default;
  virtual void MarkDefault(std::string_view menuItem) = 0;
  virtual void SetTitle(std::string_view title) = 0;
};

// Writes the grid back into the block shown before, reshapes and titles the grid for
// the form, shows the form's figures and, in form 2, writes "X" into the cells that
// take no figure.
void RunFormView(ReportBook& book, const FormLayout& layout, ViewSurroundings& surroundings);

}  // namespace brannoc
