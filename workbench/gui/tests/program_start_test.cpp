#include "workbench/gui/program_start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/fakes.h"

namespace wb::gui {
namespace {

// A main window that cannot be made is told, and the program ends with 0 without
// running its loop: for want of memory in the program's words, anything else as the
// dispatcher shows it. One that is made runs until the loop ends, with its status.
TEST(RunMainWindow, AWindowThatCannotBeMadeIsToldAndTheProgramEnds) {
  struct Case {
    const char* what;
    MakeMainWindow make;
    int result;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"no memory", [](Beeper&, ProcessEnder&) -> std::unique_ptr<QWidget> { throw std::bad_alloc(); }, 0,
       {"Yaddaş çatmadı: proqram başladıla bilmədi."}},
      {"another failure", [](Beeper&, ProcessEnder&) -> std::unique_ptr<QWidget> { throw std::runtime_error("x"); },
       0, {"x"}},
      {"made",
       [](Beeper&, ProcessEnder&) {
         auto window = std::make_unique<QWidget>();
         QTimer::singleShot(0, window.get(), [] { QCoreApplication::exit(7); });
         return window;
       },
       7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_fakes::FakeMessageBoxes boxes;
    EXPECT_EQ(RunMainWindow(boxes, c.make), c.result);
    EXPECT_EQ(boxes.Texts(), c.shown);
  }
}

}  // namespace
}  // namespace wb::gui
