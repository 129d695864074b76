#pragma once
// The process-wide state of the workbench and its report images.
#include <memory>

#include "workbench/core/platform.h"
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

struct TervaloState {
  int CurrentTable = 0;       // the table chosen last
  int ShownTable = 0;         // the table whose cells the grid holds; 0 = none yet
  int SelectedUnit = 0;       // the selector's item: the unit whose files the saves and loads name
  int LoadedUnit = 0;         // the unit whose report the working image holds; 0 = none
  int RestrictedMode = 1;
  int SaveOnExit = 1;
  int OtherPeriodShown = 0;
  int PreviousPeriodView = 0;
  int AllUnitsCheck = 0;
  wb::Date Today{};           // the month is the report period
  int GridViewWidth = 1350;
  int GridViewHeight = 630;
  int FirstColumnExtraWidth = 0;
  int ReportNonEmpty = 0;
  int ShownColumnCount = 0;
  int ShownRowCount = 0;
};

}  // namespace tervalo
