#pragma once
// The routines that move figures between the working image, the grid and the unit
// data files, and the saves with their refusals.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "complaints/model/state.h"
#include "workbench/core/file_io.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_grid.h"

namespace brannoc {

class ReportBook {
 public:
  ReportBook(std::filesystem::path workFolder, wb::ReportGrid& grid, wb::Beeper& beeper);

  BrannocState state;
  ReportImages& images() { return *images_; }
  const std::filesystem::path& workFolder() const { return workFolder_; }
  wb::ReportGrid& grid() { return grid_; }
  // A data file a command has just written: loads take it from memory and a save of
  // the same figures into it writes nothing, until the command forgets it.
  wb::KeptFile& keptFile() { return keptFile_; }

  // The data file of a UnitList entry.
  std::filesystem::path UnitFile(int unit) const;

  // The total of blocks 1..5 of the working image (source image), reduced to its low
  // 32 bits.
  std::int32_t SumCurrentReport() const;
  std::int32_t SumSourceImage() const;
  // Whether the working image is an empty report: the exact total of blocks 1..5 is
  // 0 (a total whose low 32 bits alone are 0 is not empty). Every decision on an
  // empty report asks this.
  bool CurrentReportEmpty() const;

  // Commits the grid into block ShownTable; nothing before the first form view.
  void GridToBlock();
  // Shows block CurrentTable in the grid and makes the first data cell current.
  void BlockToGrid();
  // Empties the grid's data cells and zeroes blocks 1..5 of the working image.
  void ClearReport();
  // Loads the selected unit's file into the working image and shows block
  // CurrentTable; a file that does not open is an empty report.
  void LoadUnitReport();

  // The saves. Each first commits the grid into CurrentTable; each returns whether
  // it wrote the file.
  // The save on a unit switch: unit LoadedUnit, not the country level (or no owner),
  // not empty; a file that cannot be written is skipped silently.
  bool SavePreviousUnitReport();
  // The ordinary save: the selected unit whatever it is, not empty; a failed write
  // beeps (300 Hz, 300 ms).
  bool SaveUnitReport();
  // The ordinary save before a command replaces the working image or ends the
  // program: false only when the figures shown are not empty and their write failed
  // (the beep has sounded); the command must then leave them where they are.
  bool SaveUnitReportBeforeReplacing();
  // The unconditional save of the selected unit, empty reports included; a failed
  // write beeps (300 Hz, 300 ms).
  bool SaveSelectedUnitUnconditionally();

  // Gives the grid the shape of one form view (counts include the fixed rows and
  // column 0), numbers grid row 2 and makes the first data cell current.
  void SetGridShape(int columnCount, int rowCount, int width, int height, int defaultColumnWidth);

 private:
  void CommitGrid(int block);
  void ShowBlock(int block);
  bool WriteWorkingImage(int unit);
  bool WriteWorkingImageOrBeep(int unit);

  std::filesystem::path workFolder_;
  wb::ReportGrid& grid_;
  wb::Beeper& beeper_;
  std::unique_ptr<ReportImages> images_;
  wb::KeptFile keptFile_;
};

}  // namespace brannoc
