#pragma once
// brannoc's window tests: the harness on TForm1, whose unit files are named by the
// unit's key alone.
#include <string>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/model/units.h"
#include "testing/window_harness.h"

namespace brannoc {

struct BrannocWindow {
  using Form = TForm1;
  using Services = FormServices;
  using Image = BrannocImage;
  static std::string FileName(int unit, const wb::Date&) {
    return std::string(UnitList[static_cast<std::size_t>(unit)].key) + "_brannoc.dat";
  }
  static const wb::ErrorLog& ErrorLog(TForm1& form) { return form.checking().log; }
};

using WindowTest = testing_fakes::WindowTest<BrannocWindow>;

}  // namespace brannoc
