#pragma once
// The two complaint forms as the grid shows them: shape, header texts, merged header
// ranges and row titles, as constant data. Data cell (column c, row r) of a form is
// grid cell (c, r + 2) and cell (block, c, r) of the report image.
#include <span>
#include <string_view>

#include "complaints/model/state.h"
#include "workbench/core/view_layout.h"

namespace brannoc {

using wb::HeaderText;
using wb::kToRightEdge;
using wb::MergeRange;

extern const wb::ViewLayout kForm1Layout;
extern const wb::ViewLayout kForm2Layout;
// The layout of block 1 or 2; null for any other.
const wb::ViewLayout* FindViewLayout(int block);

// Form 2's cells that take no figure: columns 1..6 of data rows 26..45 (those rows
// take their one figure in column 7). The form-2 view writes kNoFigureText into them;
// they are read-only while form 2 is on screen.
inline constexpr int kFirstRowWithoutFigures = 26;
inline constexpr int kLastRowWithoutFigures = 45;
inline constexpr int kLastColumnWithoutFigures = 6;
inline constexpr std::string_view kNoFigureText = "X";

// Whether grid cell (column, gridRow) may be edited while block `shownBlock` is on
// screen: every cell but form 2's cells without figures.
constexpr bool IsEditableCell(int shownBlock, int column, int gridRow) {
  return !(gridRow > kFirstRowWithoutFigures + 1 && shownBlock == kForm2Block && column <= kLastColumnWithoutFigures);
}

}  // namespace brannoc
