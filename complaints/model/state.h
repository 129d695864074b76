#pragma once
// The process-wide state of the complaints workbench and its report images.
#include <cstdint>

#include "workbench/core/platform.h"
#include "workbench/core/report_image.h"

namespace brannoc {

// One unit's report: blocks of 33 columns by 53 rows of 32-bit integers; block 1 is
// complaints form 1, block 2 complaints form 2. Cell (b, c, r) is element
// b * 1749 + c * 53 + r; the file is the 12,243 elements, 48,972 bytes.
using BrannocImage = wb::ReportImage<std::int32_t, 33, 53, 12243>;
// Blocks 1..5 take part in every total and every clearing.
inline constexpr int kImageBlocks = 5;
inline constexpr int kForm1Block = 1;
inline constexpr int kForm2Block = 2;

struct ReportImages {
  BrannocImage WorkingImage;  // the selected unit's report, shown and edited
  BrannocImage SourceImage;   // one contributing unit during a consolidation
  BrannocImage Accumulator;   // the running sum of a consolidation
};

struct BrannocState {
  int CurrentTable = 0;    // the form chosen last (1 or 2)
  int ShownTable = 0;      // the block whose cells the grid holds; 0 = none yet
  int SelectedUnit = 0;    // the selector's item: the unit whose file the loads and saves name
  int LoadedUnit = 0;      // the unit whose report the working image holds; 0 = none
  int RestrictedMode = 1;
  int AllUnitsCheck = 0;   // 1 while the check runs over all units
  wb::Date Today{};
  int ShownColumnCount = 0;
  int ShownRowCount = 0;
};

}  // namespace brannoc
