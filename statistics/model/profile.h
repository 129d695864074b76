#pragma once
// tervalo's profile of the shared report book (workbench/core/report_book.h), and the
// book made with it.
#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/model/state.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/report_book.h"
#include "workbench/core/report_view.h"

namespace tervalo {

struct TervaloProfile {
  using Image = TervaloImage;
  using Images = ReportImages;
  using State = TervaloState;
  using OwnFields = TervaloFields;
  static constexpr int kImageTables = tervalo::kImageTables;
  // A figure's text is rounded to the number format.
  static constexpr bool kCellTextReadsBack = false;

  TervaloProfile() = default;
  TervaloProfile(wb::NumberFormat f) : format(f) {}  // NOLINT: a book is made from its number format

  wb::NumberFormat format{};

  double ParseCell(std::string_view text) const { return wb::ParseCell(text, format); }
  std::string FormatCell(double value) const { return wb::FormatCell(value, format); }
  // The unit's file of the current period (by the month of Today).
  std::string FileName(int unit, const State& state) const;
  // A unit of the consolidation list (ConsolidationUnitList): its name, and its file of
  // the current period.
  std::string_view ConsolidationName(int position) const;
  std::string ConsolidationFileName(int position, const State& state) const;
  // The ordinary save never writes the country level or the comparison slot.
  static bool SaveRefused(int unit);
  // The total of tables 1..48 in a double, truncated to an integer for the commands.
  using Total = double;
  Total Sum(const Image& image) const { return image.Sum(1, kImageTables); }
  std::int32_t AsInteger(Total total) const { return wb::TruncateToInt32(total); }
  // Empty: the total truncates to 0 and is a number (a NaN total truncates to 0 but
  // is not empty).
  bool IsEmpty(Total total) const;
  void WorkingTotalTaken(State& state, Total total) const { state.ReportNonEmpty = total > 0; }
  // A unit switch leaves the other period's view.
  void SwitchBegins(State& state) const { state.OtherPeriodShown = false; }
  // The exit-save rule: leaving saves the selected unit's report only while SaveOnExit
  // is on, and these turn it on and off.
  void Happened(State& state, wb::FiguresEvent event) const {
    switch (event) {
      // Every write of the working image is kept on exit.
      case wb::FiguresEvent::Written:
      // The unit chosen owns the image again: what is typed now is kept on exit.
      case wb::FiguresEvent::UnitLoaded:
        state.SaveOnExit = true;
        break;
      // A figure typed into the owner's report of the current period is kept on exit.
      case wb::FiguresEvent::Typed:
        if (state.LoadedUnit != wb::kCountryLevel && !state.OtherPeriodShown) state.SaveOnExit = true;
        break;
      // Nothing of the image belongs to the unit's current report any more: no exit may
      // write it.
      case wb::FiguresEvent::OtherPeriodRead:
        state.SaveOnExit = false;
        state.OtherPeriodShown = true;
        break;
      // What a consolidation leaves, and a report the check has read back from its
      // file, are not saved on exit until one of the above.
      case wb::FiguresEvent::ConsolidationFinished:
      case wb::FiguresEvent::CheckedAsSaved:
        state.SaveOnExit = false;
        break;
    }
  }
  bool LeavingSaves(const State& state) const { return state.SaveOnExit; }
  // Table 1 widens column 0 first.
  void ViewBegins(const wb::ViewLayout& layout, State& state) const {
    if (layout.setsFirstColumnExtraWidth) state.FirstColumnExtraWidth = 70;
  }
  // The view geometry (GridViewWidth, GridViewHeight) fills in what a layout leaves
  // to it, and column 0 may take the extra width.
  wb::ViewGeometry Geometry(const wb::ViewLayout& layout, const State& state) const;
  // The texts name the organisation's places by token; the grid shows the names.
  std::string ShownText(std::string_view text) const;
};

using ReportBook = wb::ReportBook<TervaloProfile>;

// With another period on screen: beeps (800 Hz, 100 ms) and switches back to the
// selected unit's current report, as every command that works on the current period
// does first.
void ReturnToCurrentPeriod(ReportBook& book, wb::Beeper& beeper);

}  // namespace tervalo
