#pragma once
// tervalo's window tests: the harness on TForm1, whose unit files are named for the
// period of the fixture's date.
#include <string>

#include "statistics/app/form1.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/window_harness.h"

namespace tervalo {

struct TervaloWindow {
  using Form = TForm1;
  using Services = FormServices;
  using Image = TervaloImage;
  static std::string FileName(int unit, const wb::Date& date) {
    return DataFileName(UnitList[static_cast<std::size_t>(unit)].key, CurrentPeriodSuffix(date.month));
  }
  static const wb::ErrorLog& ErrorLog(TForm1& form) { return form.errorLog(); }
};

using WindowTest = testing_fakes::WindowTest<TervaloWindow>;

}  // namespace tervalo
