#pragma once
// tervalo's window for the benchmarks: the real TForm1, offscreen, with the tests'
// fakes for the clock, the beeper, the message boxes and the program's end, and the
// report files the commands read.
#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <memory>
#include <vector>

#include "statistics/app/form1.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "testing/bench_support.h"
#include "testing/fakes.h"

namespace tervalo::bench_form {

// Offscreen unless a platform is named.
inline void UseOffscreenPlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline constexpr wb::Date kToday{2026, 10, 13};

inline std::filesystem::path FileOf(const std::filesystem::path& folder, int unit, std::string_view suffix) {
  return folder / DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, suffix);
}

// Figures in a share of the cells of every table, the same for every run: sparse
// data has a few whole numbers in each table; dense data fills every cell.
inline void FillReport(TervaloImage& image, std::uint32_t seed, bool dense) {
  image.ZeroAll();
  std::uint32_t x = seed * 2654435761u + 1;
  for (int t = 1; t <= kImageTables; ++t)
    for (int c = 1; c <= TervaloImage::kColumns; ++c)
      for (int r = 1; r <= TervaloImage::kRows; ++r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (dense || x % 64 == 0) image.at(t, c, r) = static_cast<double>(x % 500 + 1);
      }
}

// Writes unit's file of the current period and, with previous, of the previous one.
inline std::vector<std::filesystem::path> WriteUnit(const std::filesystem::path& folder, int unit, bool dense,
                                                    bool previous) {
  std::vector<std::filesystem::path> files;
  auto image = std::make_unique<TervaloImage>();
  FillReport(*image, static_cast<std::uint32_t>(unit), dense);
  files.push_back(FileOf(folder, unit, CurrentPeriodSuffix(kToday.month)));
  if (!image->WriteFile(files.back())) std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
  if (previous) {
    FillReport(*image, static_cast<std::uint32_t>(unit) + 1000, dense);
    files.push_back(FileOf(folder, unit, PreviousPeriodSuffix(kToday.month)));
    if (!image->WriteFile(files.back())) std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
  }
  return files;
}

class Window {
 public:
  explicit Window(const std::filesystem::path& folder) {
    clock.date = kToday;
    FormServices services{folder, wb::NumberFormat{'.'}, &clock, &beeper, &boxes, &ender};
    form = std::make_unique<TForm1>(services);
    form->show();
    form->activateWindow();
    QApplication::processEvents();
  }

  bool Trigger(std::string_view item) {
    const bool triggered = form->MainMenu1->Trigger(item);
    if (!triggered) std::fprintf(stderr, "no menu item %.*s\n", static_cast<int>(item.size()), item.data());
    return triggered;
  }

  // A key in the error window, as a user leaves it.
  void LeaveErrorWindow() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form->RichEdit1, &press);
    QApplication::processEvents();
    if (!form->errorLog().Lines().empty()) form->Close();
  }

  testing_fakes::FakeClock clock;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  testing_fakes::FakeProcessEnder ender;
  std::unique_ptr<TForm1> form;
};

}  // namespace tervalo::bench_form
