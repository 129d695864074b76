#pragma once
// tervalo's window for the benchmarks: the real TForm1, maximised on the 1920x1080
// screen of the run's X server, with the tests' fakes for the clock, the beeper, the
// message boxes and the program's end, and the report files the commands read.
#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <memory>
#include <vector>

#include "statistics/app/form1.h"
#include "statistics/check/rule_blocks.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "bench/support/bench_support.h"
#include "bench/support/bench_window.h"
#include "testing/fakes.h"

namespace tervalo::bench_form {

inline constexpr wb::Date kToday{2026, 10, 13};

inline std::filesystem::path FileOf(const std::filesystem::path& folder, int unit, std::string_view suffix) {
  return folder / DataFileName(UnitList.at(static_cast<std::size_t>(unit)).key, suffix);
}

// The figures of the benchmarks' reports, the same for every run.
enum class Figures {
  Scattered,   // whole numbers in one cell of 64 of every table
  Consistent,  // a few figures that no rule of the check finds fault with
  EveryCell,   // every cell: nearly every rule fails
};

inline void FillScattered(TervaloImage& image, std::uint32_t seed, bool everyCell) {
  image.ZeroAll();
  std::uint32_t x = seed * 2654435761u + 1;
  for (int t = 1; t <= kImageTables; ++t)
    for (int c = 1; c <= TervaloImage::kColumns; ++c)
      for (int r = 1; r <= TervaloImage::kRows; ++r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (everyCell || x % 64 == 0) image.at(t, c, r) = static_cast<double>(x % 500 + 1);
      }
}

// A few figures that hold together: one in Forma 1-EM table 2, which must not be
// empty, then cells tried in a fixed random order, each kept only while the check's
// rules of the month (the report against itself as its previous period) still write
// no line. Found once; every unit scales them.
inline const TervaloImage& ConsistentFigures() {
  static const std::unique_ptr<TervaloImage> figures = [] {
    auto images = std::make_unique<ReportImages>();
    TervaloImage& image = images->WorkingImage;
    image.ZeroAll();
    const auto holds = [&images] {
      images->ComparisonImage1 = images->WorkingImage;
      images->ComparisonImage2 = images->WorkingImage;
      wb::ErrorLog log;
      check::RuleContext k(*images, kToday.month, 1, log);
      check::MonthlyProgressionRules(k);
      check::ReportRules(k);
      return log.Lines().empty();
    };
    // Forma 1-EM table 2 must not be empty; its first row bounds the second only.
    image.at(42, 1, 1) = 7;
    std::uint32_t x = 2463534242u;
    for (int tried = 0, kept = 0; tried < 400 && kept < 40; ++tried) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      const int t = static_cast<int>(x % kImageTables) + 1;
      const int c = static_cast<int>((x >> 8) % TervaloImage::kColumns) + 1;
      const int r = static_cast<int>((x >> 16) % TervaloImage::kRows) + 1;
      if (image.at(t, c, r) != 0) continue;
      image.at(t, c, r) = static_cast<double>((x >> 24) % 50 + 1);
      if (holds())
        ++kept;
      else
        image.at(t, c, r) = 0;
    }
    return std::make_unique<TervaloImage>(image);
  }();
  return *figures;
}

inline void FillConsistent(TervaloImage& image, std::uint32_t seed) {
  image = ConsistentFigures();
  const double scale = static_cast<double>(seed % 5 + 1);
  for (int t = 1; t <= kImageTables; ++t)
    for (int c = 1; c <= TervaloImage::kColumns; ++c)
      for (int r = 1; r <= TervaloImage::kRows; ++r) image.at(t, c, r) *= scale;
}

// Unit's file of the current period of month and, with previous, of the previous one.
inline std::vector<std::filesystem::path> UnitFiles(const std::filesystem::path& folder, int unit, bool previous,
                                                    int month = kToday.month) {
  std::vector<std::filesystem::path> files{FileOf(folder, unit, CurrentPeriodSuffix(month))};
  if (previous) files.push_back(FileOf(folder, unit, PreviousPeriodSuffix(month)));
  return files;
}

// Writes unit's files (UnitFiles; consistent figures: the same in both, as a month
// without new cases leaves them).
inline std::vector<std::filesystem::path> WriteUnit(const std::filesystem::path& folder, int unit, Figures figures,
                                                    bool previous, int month = kToday.month) {
  const std::vector<std::filesystem::path> files = UnitFiles(folder, unit, previous, month);
  auto image = std::make_unique<TervaloImage>();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (figures == Figures::Consistent)
      FillConsistent(*image, static_cast<std::uint32_t>(unit));
    else
      FillScattered(*image, static_cast<std::uint32_t>(unit) + 1000 * static_cast<std::uint32_t>(i),
                    figures == Figures::EveryCell);
    if (!image->WriteFile(files[i])) std::fprintf(stderr, "cannot write %s\n", files[i].c_str());
  }
  return files;
}

class Window {
 public:
  explicit Window(const std::filesystem::path& folder) {
    clock.date = kToday;
    FormServices services{folder, wb::NumberFormat{'.'}, &clock, &beeper, &boxes, &ender};
    form = std::make_unique<TForm1>(services);
    bench::ShowMaximised(*form);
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
