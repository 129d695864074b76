#include "complaints/model/report_book.h"

#include <utility>

#include "complaints/model/data_files.h"
#include "complaints/model/units.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/grid_transfer.h"

namespace brannoc {
namespace {

constexpr int kDataColumns = BrannocImage::kColumns;  // 33
constexpr int kDataRows = BrannocImage::kRows;        // 53
constexpr int kFailedWriteBeepHz = 300;
constexpr int kFailedWriteBeepMs = 300;

bool IsImageBlock(int block) { return block >= 1 && block <= kImageBlocks; }

// The exact total of blocks 1..5, blocks outermost, then columns, then rows; its low
// 32 bits as a signed number.
std::int32_t Total(const BrannocImage& image) {
  std::uint32_t sum = 0;  // unsigned: wraps as the low 32 bits of the exact sum
  for (int b = 1; b <= kImageBlocks; ++b)
    for (int c = 1; c <= kDataColumns; ++c)
      for (int r = 1; r <= kDataRows; ++r) sum += static_cast<std::uint32_t>(image.at(b, c, r));
  return static_cast<std::int32_t>(sum);
}

}  // namespace

ReportBook::ReportBook(std::filesystem::path workFolder, wb::ReportGrid& grid, wb::Beeper& beeper)
    : workFolder_(std::move(workFolder)), grid_(grid), beeper_(beeper), images_(std::make_unique<ReportImages>()) {}

std::filesystem::path ReportBook::UnitFile(int unit) const {
  const int month = state.Today.month >= 1 && state.Today.month <= 12 ? state.Today.month : 1;
  return workFolder_ / DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, month);
}

std::int32_t ReportBook::SumCurrentReport() const { return Total(images_->WorkingImage); }

std::int32_t ReportBook::SumSourceImage() const { return Total(images_->SourceImage); }

bool ReportBook::CurrentReportEmpty() const {
  // Exact in a double: a few thousand 32-bit cells.
  return images_->WorkingImage.Sum(1, kImageBlocks) == 0;
}

void ReportBook::CommitGrid(int block) {
  if (!IsImageBlock(block)) return;
  wb::CommitGridToTable(grid_, images_->WorkingImage, block, wb::ParseWholeCell);
}

void ReportBook::ShowBlock(int block) {
  if (!IsImageBlock(block)) {
    wb::ClearGridData(grid_, kDataColumns, kDataRows);
    return;
  }
  wb::ShowTableInGrid(grid_, images_->WorkingImage, block, wb::FormatWholeCell);
}

void ReportBook::GridToBlock() {
  if (state.ShownTable == 0) return;
  CommitGrid(state.ShownTable);
}

void ReportBook::BlockToGrid() {
  ShowBlock(state.CurrentTable);
  grid_.SetCurrentCell(1, wb::kGridHeaderRows);
}

void ReportBook::ClearReport() {
  wb::ClearGridData(grid_, kDataColumns, kDataRows);
  images_->WorkingImage.ZeroTables(1, kImageBlocks);
}

void ReportBook::LoadUnitReport() {
  // The read below fills the whole image, zeroes included, and a file that does not
  // open leaves it all zero: nothing of the unit shown before can travel into this
  // unit's file. The grid is emptied as a cleared report empties it.
  wb::ClearGridData(grid_, kDataColumns, kDataRows);
  const std::filesystem::path file = UnitFile(state.SelectedUnit);
  BrannocImage& image = images_->WorkingImage;
  if (keptFile_.ReadInto(file, image.Bytes()) || image.ReadFile(file)) ShowBlock(state.CurrentTable);
}

bool ReportBook::WriteWorkingImage(int unit) {
  const std::filesystem::path file = UnitFile(unit);
  // A file the running command has just written with these very figures stays.
  if (keptFile_.HoldsSame(file, images_->WorkingImage.Bytes())) return true;
  if (keptFile_.Holds(file)) keptFile_.Forget();
  return images_->WorkingImage.WriteFile(file);
}

bool ReportBook::WriteWorkingImageOrBeep(int unit) {
  if (WriteWorkingImage(unit)) return true;
  beeper_.Beep(kFailedWriteBeepHz, kFailedWriteBeepMs);
  return false;
}

bool ReportBook::SavePreviousUnitReport() {
  CommitGrid(state.CurrentTable);
  if (state.LoadedUnit == kCountryLevel) return false;
  if (CurrentReportEmpty()) return false;
  return WriteWorkingImage(state.LoadedUnit);
}

bool ReportBook::SaveUnitReport() {
  CommitGrid(state.CurrentTable);
  if (CurrentReportEmpty()) return false;
  return WriteWorkingImageOrBeep(state.SelectedUnit);
}

bool ReportBook::SaveUnitReportBeforeReplacing() {
  if (SaveUnitReport()) return true;
  // The only refusal: an empty report.
  return CurrentReportEmpty();
}

bool ReportBook::SaveSelectedUnitUnconditionally() {
  CommitGrid(state.CurrentTable);
  return WriteWorkingImageOrBeep(state.SelectedUnit);
}

void ReportBook::SetGridShape(int columnCount, int rowCount, int width, int height, int defaultColumnWidth) {
  wb::ShapeGrid(grid_, columnCount, rowCount, width, height, defaultColumnWidth);
  state.ShownColumnCount = columnCount;
  state.ShownRowCount = rowCount;
}

}  // namespace brannoc
