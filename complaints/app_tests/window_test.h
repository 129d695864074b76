#pragma once
// brannoc's window tests: the harness on TForm1, whose unit files are named by the
// unit's key alone.
#include <string>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/model/settings_file.h"
#include "complaints/model/units.h"
#include "testing/window_harness.h"

namespace brannoc {

struct BrannocWindow : testing_fakes::WindowProgramTypes<TForm1, FormServices, BrannocImage> {
  static std::string FileName(int unit, const wb::Date&) {
    return std::string(UnitList[static_cast<std::size_t>(unit)].key) + "_brannoc.dat";
  }
  static constexpr std::string_view kSettingsFile = brannoc::kSettingsFile;
  static const wb::ErrorLog& ErrorLog(TForm1& form) { return form.checking().log; }
  static wb::gui::ErrorWindow& ErrorWindow(TForm1& form) { return *form.checking().RichEdit1; }
  static wb::gui::PrintTarget*& ErrorListPrintTarget(TForm1& form) { return form.checking().printTarget; }
};

using WindowTest = testing_fakes::WindowTest<BrannocWindow>;

}  // namespace brannoc
