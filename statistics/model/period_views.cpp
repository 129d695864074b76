#include "statistics/model/period_views.h"

#include <string>

#include "statistics/model/period.h"
#include "statistics/model/period_view_texts.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "statistics/tables/place_names.h"
#include "workbench/core/cell_number.h"

namespace tervalo {
namespace {

constexpr int kDataColumns = TervaloImage::kColumns;  // 35
constexpr int kDataRows = TervaloImage::kRows;        // 65
constexpr int kHeaderRows = 3;
constexpr int kNoHalfYearFileBeepHz = 500;
constexpr int kNoHalfYearFileBeepMs = 500;

// The table-1 form of the previous period's view.
constexpr int kTable1FormColumn0Width = 640;
constexpr int kTable1FormRowHeight = 22;
constexpr int kTable1FormTitleRows = 30;
constexpr int kTable1FormHeaderColumns = 10;

// The half-year report's files: the suffix of the report prepared in July.
constexpr std::string_view kHalfYearSuffix = PeriodSuffixTable[7];

// A figure in the general form, zero written as the digit rather than left empty.
std::string FigureText(double value, wb::NumberFormat format) {
  return value == 0 ? std::string("0") : wb::FormatCell(value, format);
}

}  // namespace

PeriodViews::PeriodViews(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, const wb::Clock& clock,
                         PeriodViewHost& host)
    : book_(book), log_(log), beeper_(beeper), clock_(clock), host_(host) {}

void PeriodViews::ReturnToCurrentPeriod() { tervalo::ReturnToCurrentPeriod(book_, beeper_); }

bool PeriodViews::SaveSelectedUnit() {
  if (book_.SaveUnitReport()) return true;
  // Not written: the country level, the comparison slot and an empty report are never
  // saved; anything else is a write that failed.
  const int unit = book_.state().SelectedUnit;
  return unit == kCountryLevel || unit == kComparisonSlot || book_.CurrentReportEmpty();
}

void PeriodViews::SelectComparisonSlot() {
  book_.SelectUnit(kComparisonSlot);
}

void PeriodViews::SetGroupEnabled(std::span<const std::string_view> items, bool enabled) {
  for (const std::string_view item : items) host_.SetMenuItemEnabled(item, enabled);
}

void PeriodViews::LayTable1Form() {
  wb::ReportGrid& grid = book_.grid();
  grid.SplitAllMerges();
  grid.SetColumnWidth(0, book_.state().FirstColumnExtraWidth + kTable1FormColumn0Width);
  grid.SetRowHeights(kTable1FormRowHeight, kTable1FormRowHeight);
  grid.AutoSizeRows();
  grid.Merge(0, 0, 1, 2);

  grid.SetText(0, 1, "");
  grid.SetText(0, 2, "");
  if (const ViewLayout* table1 = FindViewLayout(1)) {
    for (int i = 0; i < kTable1FormTitleRows && i < static_cast<int>(table1->rowTitles.size()); ++i)
      grid.SetText(0, i + kHeaderRows, ExpandPlaceNames(table1->rowTitles[static_cast<std::size_t>(i)]));
  }
  for (int c = 1; c <= kTable1FormHeaderColumns; ++c)
    grid.SetText(c, 0, kPreviousPeriodTable1Headers[static_cast<std::size_t>(c - 1)]);

  grid.AutoSizeRows();
  grid.Merge(0, 0, 1, 3);
  for (int c = 1; c <= kTable1FormHeaderColumns; ++c) grid.Merge(c, 0, 1, 2);
  grid.SetText(0, 0, kPreviousPeriodTable1Corner);
}

void PeriodViews::ShowPreviousPeriod() {
  const TervaloState& state = book_.state();
  std::array<bool, kPeriodViewGroupA.size()> groupAWasEnabled{};
  for (std::size_t i = 0; i < kPeriodViewGroupA.size(); ++i)
    groupAWasEnabled[i] = host_.IsMenuItemEnabled(kPeriodViewGroupA[i]);

  SetGroupEnabled(kPeriodViewGroupA, false);
  if (state.PreviousPeriodView) return;

  // The view replaces the working image: what it holds must reach the unit's file
  // first, and only the current period may be written there.
  ReturnToCurrentPeriod();
  if (!SaveSelectedUnit()) {
    // The file does not hold the figures on screen: keep them, and the menus as they were.
    for (std::size_t i = 0; i < kPeriodViewGroupA.size(); ++i)
      host_.SetMenuItemEnabled(kPeriodViewGroupA[i], groupAWasEnabled[i]);
    return;
  }
  host_.SetWindowColour(WindowColour::Red);
  // The file name follows today's month; the labels keep the report period.
  const int viewMonth = clock_.Today().month;
  const int m = state.Today.month;
  host_.SetMonthLabel(PreviousPeriodViewLabel(m));

  // The table-1 form over table 1; any other table keeps the form its view gave it.
  if (state.CurrentTable == 1) LayTable1Form();
  book_.ClearReport();

  TervaloImage& image = book_.images().WorkingImage;
  const std::string_view key = UnitList.at(static_cast<std::size_t>(state.SelectedUnit)).key;
  const bool found = image.ReadFile(book_.workFolder() / DataFileName(key, PreviousPeriodSuffix(viewMonth)));

  // Nothing of the image belongs to the unit's current report any more: no save, no
  // switch and no exit may write it.
  book_.OtherPeriodRead();
  if (!found) {
    // The grid's data cells are empty since the clearing.
    host_.SetMonthLabel(ReportMonthLabel(m));
    return;
  }
  wb::ReportGrid& grid = book_.grid();
  const int table = state.CurrentTable;
  if (table >= 1 && table <= kImageTables) {
    for (int c = 1; c <= kDataColumns; ++c)
      for (int r = 1; r <= kDataRows; ++r)
        grid.SetText(c, r + kHeaderRows - 1, wb::FormatCell(image.at(table, c, r), book_.profile().format));
  }
  book_.GridHoldsChosenTable();
  SetGroupEnabled(kPeriodViewGroupB, false);
  book_.programFields().PreviousPeriodView = true;
}

void PeriodViews::ShowCurrentPeriod() {
  SetGroupEnabled(kPeriodViewGroupA, true);
  host_.SetWindowColour(WindowColour::Light);
  book_.SwitchUnit();
  book_.programFields().PreviousPeriodView = false;
}

void PeriodViews::CompareWithHalfYear() {
  const TervaloState& state = book_.state();
  ReportImages& images = book_.images();
  ReturnToCurrentPeriod();
  if (!SaveSelectedUnit()) return;  // the unit's own figures stay its
  host_.ShowTableView(kHalfYearComparisonTable);

  const std::string_view key = UnitList.at(static_cast<std::size_t>(state.SelectedUnit)).key;
  if (!images.ComparisonImage1.ReadFile(book_.UnitFile(state.SelectedUnit))) return;
  if (!images.ComparisonImage2.ReadFile(book_.workFolder() / DataFileName(key, kHalfYearSuffix))) {
    beeper_.Beep(kNoHalfYearFileBeepHz, kNoHalfYearFileBeepMs);
    return;
  }
  book_.DisownWorkingImage();

  for (int t = 1; t <= kLastComparedTable; ++t)
    for (int c = 1; c <= kDataColumns; ++c)
      for (int r = 1; r <= kDataRows; ++r) {
        const double d = images.ComparisonImage1.at(t, c, r) - images.ComparisonImage2.at(t, c, r);
        images.WorkingImage.at(t, c, r) = d < 0 ? d : 0;
      }

  SelectComparisonSlot();
  // Puts the unit's own table 29, still on screen, back into the image; the comparison
  // slot is never written by this save.
  book_.SaveUnitReport();
}

void PeriodViews::ListFallsAgainstHalfYear(const wb::SelectedCellList& cells) {
  const TervaloState& state = book_.state();
  ReportImages& images = book_.images();
  // The selector leaves the unit below: its figures must be in its file first.
  if (!state.OtherPeriodShown && !SaveSelectedUnit()) return;

  host_.ShowErrorWindow();
  log_.SetColour(wb::LineColour::Red);
  for (const std::string_view line : kHalfYearListingHeader) log_.Append(line);

  const wb::NumberFormat format = book_.profile().format;
  const auto& units = ConsolidationUnitList();
  for (int k = kFirstListedPosition; k <= kLastListedPosition; ++k) {
    const std::string_view key = units.at(static_cast<std::size_t>(k)).key;
    if (!images.ComparisonImage1.ReadFile(book_.workFolder() / DataFileName(key, CurrentPeriodSuffix(state.Today.month))))
      continue;
    if (!images.ComparisonImage2.ReadFile(book_.workFolder() / DataFileName(key, kHalfYearSuffix))) continue;
    for (const wb::SelectedCell& cell : cells.Entries()) {
      const double now = images.ComparisonImage1.at(cell.table, cell.column, cell.row);
      const double then = images.ComparisonImage2.at(cell.table, cell.column, cell.row);
      if (now - then < 0) {
        log_.Append(key);
        log_.Append(FigureText(now, format));
        log_.Append(FigureText(then, format));
      }
    }
  }

  SelectComparisonSlot();
  book_.DisownWorkingImage();
}

}  // namespace tervalo
