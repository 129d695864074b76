#pragma once
// The selected unit's other periods: the previous period's report shown in a locked,
// red window and the way back to the current period; the half-year comparison, which
// fills the working image with the decreases against the half-year report; and the
// listing of the picked cells that fell below their half-year figures, unit by unit.
#include <array>
#include <span>
#include <string_view>

#include "statistics/model/profile.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"
#include "workbench/core/selected_cells.h"

namespace tervalo {

// The items every start of the previous period's view disables; only the way back to
// the current period enables them again.
inline constexpr std::array<std::string_view, 7> kPeriodViewGroupA = {
    "Birbiryoxlama1",         "Shvixanalarhazrkiformadagstr1", "Hamsnvvlkiaylamqayisel1",
    "Umumigemleme1",          "MarApcelmele1",                 "vvlkiaygstr1",
    "Respublikazrbtnformalarcml1",
};

// The items disabled once the previous period's file is shown; every unit switch
// enables them again.
inline constexpr std::array<std::string_view, 6> kPeriodViewGroupB = {
    "Hesabatnavtomatikgndrilmsi1", "N1EM1", "N2E1", "N1E1", "P1", "Programhagginda1",
};

// The units the half-year listing reads: consolidation positions 1 (the central
// apparatus) to 104 (the second of the three other state agencies).
inline constexpr int kFirstListedPosition = 1;
inline constexpr int kLastListedPosition = 104;

// The tables the half-year comparison compares; 45..48 keep their contents.
inline constexpr int kLastComparedTable = 44;

// The table the half-year comparison shows.
inline constexpr int kHalfYearComparisonTable = 29;

enum class WindowColour { Light, Red };

// What the period views ask of the window around them.
class PeriodViewHost {
 public:
  virtual ~PeriodViewHost() = default;
  virtual void SetMenuItemEnabled(std::string_view item, bool enabled) = 0;
  virtual bool IsMenuItemEnabled(std::string_view item) const = 0;
  virtual void SetWindowColour(WindowColour colour) = 0;
  // The report-month label; the text as stored.
  virtual void SetMonthLabel(std::string_view text) = 0;
  // Runs the view of the table.
  virtual void ShowTableView(int table) = 0;
  // Shows the error window without giving it the focus.
  virtual void ShowErrorWindow() = 0;
};

class PeriodViews {
 public:
  PeriodViews(ReportBook& book, wb::ErrorLog& log, wb::Beeper& beeper, const wb::Clock& clock,
              PeriodViewHost& host);

  // The previous period's report of the selected unit, in place of the working image,
  // in a red window. The current report is saved first. A second request while the
  // view is on is ignored.
  void ShowPreviousPeriod();
  // Ends the view (or works without one): the menus come back and the selected unit's
  // current report is reloaded through the unit switch.
  void ShowCurrentPeriod();
  // Saves the selected unit, shows its table 29 and fills tables 1..44 of the working
  // image (all but the table on screen) with the figures that fell since the half-year
  // report, as negative numbers; the selector is left on the comparison slot.
  void CompareWithHalfYear();
  // Appends to the error window, for every unit read, each picked cell whose current
  // figure is below its half-year figure; the selector is left on the comparison slot.
  void ListFallsAgainstHalfYear(const wb::SelectedCellList& cells);

 private:
  // When another period is shown: beep and reload the selected unit's current report.
  void ReturnToCurrentPeriod();
  // The ordinary save; false only when it tried to write and could not (it beeped),
  // so that the figures on screen are newer than the unit's file.
  bool SaveSelectedUnit();
  void SelectComparisonSlot();
  void SetGroupEnabled(std::span<const std::string_view> items, bool enabled);
  // The grid in the form of Forma 1-EM table 1 as the previous period's view shows it.
  void LayTable1Form();

  ReportBook& book_;
  wb::ErrorLog& log_;
  wb::Beeper& beeper_;
  const wb::Clock& clock_;
  PeriodViewHost& host_;
};

}  // namespace tervalo
