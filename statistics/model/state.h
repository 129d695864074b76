#pragma once
// The process-wide state of the workbench and its report images.
#include "workbench/core/report_book.h"
#include "workbench/core/report_image.h"

namespace tervalo {

// One unit's report for one period: 48 tables of 35 columns by 65 rows, as doubles.
using TervaloImage = wb::ReportImage<double, 35, 65, 113750>;
inline constexpr int kImageTables = 48;

struct ReportImages {
  TervaloImage WorkingImage;      // the selected unit's report, shown and edited
  TervaloImage SourceImage;       // one contributing unit during a consolidation
  TervaloImage Accumulator;       // the running sum of a consolidation
  TervaloImage ComparisonImage1;  // a period file read for a comparison
  TervaloImage ComparisonImage2;  // a second, earlier period file
  TervaloImage ComparisonImage3;  // the Forma 1-E file the cross-period rules compare with
};

// tervalo's own fields of the state, which its windows and models change themselves.
struct TervaloFields {
  bool PreviousPeriodView = false;
  int GridViewWidth = 1350;
  int GridViewHeight = 630;
  int FirstColumnExtraWidth = 0;
};

// The shared state (Today's month is the report period), the fields only the book
// changes, through its profile (TervaloProfile), and tervalo's own fields.
struct TervaloState : wb::BookState, TervaloFields {
  bool SaveOnExit = true;         // leaving saves the selected unit's report
  bool OtherPeriodShown = false;  // the working image holds another period's report
  bool ReportNonEmpty = false;    // the last total taken of the working image was above 0
};

}  // namespace tervalo
