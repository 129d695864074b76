#pragma once
// The cells the user picked by double-clicking the grid, for the special extracts and
// the comparisons that read them: the list both programs share.
#include "workbench/core/selected_cells.h"

namespace tervalo {

using wb::SelectedCell;
using wb::SelectedCellList;

}  // namespace tervalo
