#pragma once
// tervalo's table layouts: the shared layout of one table as its view shows it
// (workbench/core/view_layout.h) and the labels by which the paper form names a
// table's rows and columns. The 43 layouts are constant data in the report forms'
// files (all_tables.h lists them by form).
//
// The texts (title, corner, header texts, row titles) may name the organisation's places
// by token; whoever shows, prints or exports them passes them through ExpandPlaceNames
// (place_names.h). Menu captions hold no tokens.
#include <span>
#include <string>
#include <string_view>

#include "workbench/core/view_layout.h"

namespace tervalo {

using wb::HeaderText;
using wb::kGridViewHeight;
using wb::kGridViewWidth;
using wb::MergeRange;
using wb::ViewLayout;

// The label by which the paper form and the messages name data row r / column c.
std::string RowLabel(const ViewLayout& layout, int row);
std::string ColumnLabel(const ViewLayout& layout, int column);

}  // namespace tervalo
