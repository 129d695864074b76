#include "statistics/model/report_book.h"

#include <cmath>
#include <string_view>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "workbench/core/grid_transfer.h"

namespace tervalo {
namespace {

constexpr int kDataColumns = TervaloImage::kColumns;  // 35
constexpr int kDataRows = TervaloImage::kRows;        // 65
constexpr int kHeaderRows = wb::kGridHeaderRows;
constexpr int kFailedWriteBeepHz = 300;
constexpr int kFailedWriteBeepMs = 300;

bool IsImageTable(int table) { return table >= 1 && table <= kImageTables; }

}  // namespace

ReportBook::ReportBook(std::filesystem::path workFolder, wb::ReportGrid& grid, wb::Beeper& beeper,
                       wb::NumberFormat format)
    : workFolder_(std::move(workFolder)),
      grid_(grid),
      beeper_(beeper),
      format_(format),
      images_(std::make_unique<ReportImages>()) {}

std::filesystem::path ReportBook::CurrentPeriodFile(int unit) const {
  return workFolder_ /
         DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, CurrentPeriodSuffix(state.Today.month));
}

double ReportBook::CurrentReportTotal() {
  state.ReportNonEmpty = 0;
  const double sum = images_->WorkingImage.Sum(1, kImageTables);
  if (sum > 0) state.ReportNonEmpty = 1;
  return sum;
}

std::int32_t ReportBook::SumCurrentReport() { return wb::TruncateToInt32(CurrentReportTotal()); }

bool ReportBook::CurrentReportEmpty() {
  const double sum = CurrentReportTotal();
  return !std::isnan(sum) && wb::TruncateToInt32(sum) == 0;
}

std::int32_t ReportBook::SumSourceImage() const {
  return wb::TruncateToInt32(images_->SourceImage.Sum(1, kImageTables));
}

void ReportBook::CommitGrid(int table) {
  if (!IsImageTable(table)) return;
  wb::CommitGridToTable(grid_, images_->WorkingImage, table,
                        [this](std::string_view text) { return wb::ParseCell(text, format_); });
}

void ReportBook::ShowTable(int table) {
  if (!IsImageTable(table)) {
    wb::ClearGridData(grid_, kDataColumns, kDataRows);
    return;
  }
  wb::ShowTableInGrid(grid_, images_->WorkingImage, table, [this](double value) { return wb::FormatCell(value, format_); });
}

void ReportBook::GridToBlock() {
  if (state.ShownTable == 0) return;
  CommitGrid(state.ShownTable);
}

void ReportBook::BlockToGrid() {
  ShowTable(state.CurrentTable);
  grid_.SetCurrentCell(1, kHeaderRows);
}

void ReportBook::ClearReport() {
  wb::ClearGridData(grid_, kDataColumns, kDataRows);
  images_->WorkingImage.ZeroTables(1, kImageTables);
}

void ReportBook::LoadUnitReport() {
  // The read below fills the whole image, zeroes included, and a file that does not
  // open leaves it all zero: nothing of the unit shown before can travel into this
  // unit's file. The grid is emptied as a cleared report empties it.
  wb::ClearGridData(grid_, kDataColumns, kDataRows);
  const std::filesystem::path file = CurrentPeriodFile(state.SelectedUnit);
  TervaloImage& image = images_->WorkingImage;
  if (keptFile_.ReadInto(file, image.Bytes()) || image.ReadFile(file)) ShowTable(state.CurrentTable);
}

bool ReportBook::WriteWorkingImage(int unit) {
  const std::filesystem::path file = CurrentPeriodFile(unit);
  // A file the running command has just written with these very figures stays.
  if (!keptFile_.HoldsSame(file, images_->WorkingImage.Bytes())) {
    if (keptFile_.Holds(file)) keptFile_.Forget();
    if (!images_->WorkingImage.WriteFile(file)) return false;
  }
  state.SaveOnExit = 1;
  return true;
}

bool ReportBook::SavePreviousUnitReport() {
  CommitGrid(state.CurrentTable);
  if (state.LoadedUnit == kCountryLevel) return false;
  if (CurrentReportEmpty()) return false;
  return WriteWorkingImage(state.LoadedUnit);
}

bool ReportBook::SaveUnitReport() {
  CommitGrid(state.CurrentTable);
  if (state.SelectedUnit == kCountryLevel || state.SelectedUnit == kComparisonSlot) return false;
  if (CurrentReportEmpty()) return false;
  if (WriteWorkingImage(state.SelectedUnit)) return true;
  beeper_.Beep(kFailedWriteBeepHz, kFailedWriteBeepMs);
  return false;
}

bool ReportBook::SaveUnitReportBeforeReplacing() {
  if (SaveUnitReport()) return true;
  // The refusals: the country level, the comparison slot and an empty report.
  const int unit = state.SelectedUnit;
  return unit == kCountryLevel || unit == kComparisonSlot || CurrentReportEmpty();
}

bool ReportBook::SaveSelectedUnitUnconditionally() {
  CommitGrid(state.CurrentTable);
  if (WriteWorkingImage(state.SelectedUnit)) return true;
  beeper_.Beep(kFailedWriteBeepHz, kFailedWriteBeepMs);
  return false;
}

void ReportBook::SetGridShape(int columnCount, int rowCount, int width, int height, int defaultColumnWidth) {
  wb::ShapeGrid(grid_, columnCount, rowCount, width, height, defaultColumnWidth);
  state.ShownColumnCount = columnCount;
  state.ShownRowCount = rowCount;
}

}  // namespace tervalo
