#pragma once
// The process-wide state of the complaints workbench and its report images.
#include <cstdint>

#include "workbench/core/report_book.h"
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

// brannoc keeps nothing beyond the shared state.
using BrannocState = wb::BookState;

}  // namespace brannoc
