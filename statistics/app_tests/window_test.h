#pragma once
// tervalo's window tests: the harness on TForm1, whose unit files are named for the
// period of the fixture's date.
#include <string>

#include "statistics/app/form1.h"
#include "statistics/model/period.h"
#include "statistics/model/settings_file.h"
#include "statistics/model/units.h"
#include "testing/window_harness.h"

namespace tervalo {

struct TervaloWindow : testing_fakes::WindowProgramTypes<TForm1, FormServices, TervaloImage> {
  static std::string FileName(int unit, const wb::Date& date) {
    return DataFileName(UnitList[static_cast<std::size_t>(unit)].key, CurrentPeriodSuffix(date.month));
  }
  static constexpr std::string_view kSettingsFile = tervalo::kSettingsFile;
  static const wb::ErrorLog& ErrorLog(TForm1& form) { return form.errorLog(); }
  static wb::gui::ErrorWindow& ErrorWindow(TForm1& form) { return *form.RichEdit1; }
  static wb::gui::PrintTarget*& ErrorListPrintTarget(TForm1& form) { return form.sehvleriPrintTarget; }
};

using WindowTest = testing_fakes::WindowTest<TervaloWindow>;

}  // namespace tervalo
