#pragma once
// The routines that move figures between the working image, the grid and the unit
// data files, and the saves with their refusals.
#include <filesystem>
#include <memory>

#include "statistics/model/state.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/file_io.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_grid.h"

namespace tervalo {

class ReportBook {
 public:
  ReportBook(std::filesystem::path workFolder, wb::ReportGrid& grid, wb::Beeper& beeper, wb::NumberFormat format);

  TervaloState state;
  ReportImages& images() { return *images_; }
  const std::filesystem::path& workFolder() const { return workFolder_; }
  wb::ReportGrid& grid() { return grid_; }
  wb::NumberFormat numberFormat() const { return format_; }
  // A data file a command has just written: loads take it from memory and a save of
  // the same figures into it writes nothing, until the command forgets it.
  wb::KeptFile& keptFile() { return keptFile_; }

  // The data file of a unit for the current period (by the month of Today).
  std::filesystem::path CurrentPeriodFile(int unit) const;

  // The total of the working image, truncated to an integer; sets ReportNonEmpty.
  std::int32_t SumCurrentReport();
  // The same total before the truncation (NaN where a figure is not a number); sets
  // ReportNonEmpty as SumCurrentReport does.
  double CurrentReportTotal();
  // Whether the working image is an empty report: its total truncates to 0 and is a
  // number (a NaN total truncates to 0 but is not empty). Every decision on an
  // empty report asks this; sets ReportNonEmpty.
  bool CurrentReportEmpty();
  // The total of the source image, truncated to an integer.
  std::int32_t SumSourceImage() const;

  // Commits the grid into table ShownTable; nothing before the first view.
  void GridToBlock();
  // Shows table CurrentTable in the grid and makes the first data cell current.
  void BlockToGrid();
  // Empties the grid's data cells and zeroes tables 1..48 of the working image.
  void ClearReport();
  // Loads the selected unit's current file into the working image and shows table
  // CurrentTable; a file that does not open is an empty report.
  void LoadUnitReport();

  // The saves. Each first commits the grid into CurrentTable; each returns whether
  // it wrote the file.
  // The save on a unit switch: unit LoadedUnit, not the country level, not empty;
  // a file that cannot be written is skipped silently.
  bool SavePreviousUnitReport();
  // The ordinary save: the selected unit, not the country level or the comparison
  // slot, not empty; a failed write beeps (300 Hz, 300 ms).
  bool SaveUnitReport();
  // The ordinary save before a command replaces the working image: false only when
  // the figures shown should have reached the selected unit's file and the write
  // failed (the beep has sounded); the command must then leave them where they are.
  bool SaveUnitReportBeforeReplacing();
  // The unconditional save of the selected unit, empty reports included; a failed
  // write beeps (300 Hz, 300 ms).
  bool SaveSelectedUnitUnconditionally();

  // Gives the grid the shape of one table view (counts include the fixed row and
  // column), numbers grid row 2 and makes the first data cell current.
  void SetGridShape(int columnCount, int rowCount, int width, int height, int defaultColumnWidth);

 private:
  void CommitGrid(int table);
  void ShowTable(int table);
  bool WriteWorkingImage(int unit);

  std::filesystem::path workFolder_;
  wb::ReportGrid& grid_;
  wb::Beeper& beeper_;
  wb::NumberFormat format_;
  std::unique_ptr<ReportImages> images_;
  wb::KeptFile keptFile_;
};

}  // namespace tervalo
