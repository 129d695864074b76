#pragma once
// The period views' part of the main window: the views and what they ask of the
// window.
#include <string_view>

#include "statistics/app/form1.h"
#include "statistics/model/period_views.h"

namespace tervalo {

struct TForm1::PeriodViewing : PeriodViewHost {
  explicit PeriodViewing(TForm1& form);

  void SetMenuItemEnabled(std::string_view item, bool enabled) override;
  bool IsMenuItemEnabled(std::string_view item) const override;
  void SetWindowColour(WindowColour colour) override;
  void SetMonthLabel(std::string_view text) override;
  void ShowTableView(int table) override;
  void ShowErrorWindow() override;

  TForm1& form_;
  PeriodViews views;
};

}  // namespace tervalo
