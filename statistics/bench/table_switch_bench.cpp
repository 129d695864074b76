// The switch to table 3 of Forma 1-EM from its menu and back to table 1, on the real
// window offscreen and maximised at 1920x1080, each timed from the menu command to the
// window having drawn the new table.
//
//   table_switch_bench [unused] [unused] [runs]
#include "statistics/bench/bench_form.h"
#include "statistics/tables/all_tables.h"
#include "workbench/gui/paint_threads.h"

int main(int argc, char** argv) {
  using namespace tervalo;
  bench::UseFullHdOffscreenScreen();
  QApplication application(argc, argv);
  wb::gui::UseOnePaintThread();  // as the programs start
  const int runs = bench::Runs(argc, argv, 41);

  bench::Folder folder("/dev/shm", "table-switch");
  for (int unit = 1; unit <= 88; ++unit) bench_form::WriteUnit(folder.path(), unit, bench_form::Figures::Scattered, false);
  bench_form::Window window(folder.path());
  const std::string_view first = FindViewLayout(1)->menuItem;
  const std::string_view third = FindViewLayout(3)->menuItem;

  std::vector<double> toThird, back, paint;
  for (int run = 0; run <= runs; ++run) {
    const double p = bench::FullRepaint(*window.form);
    const double there = bench::TimeToDrawn([&] { window.Trigger(third); });
    const double again = bench::TimeToDrawn([&] { window.Trigger(first); });
    if (run == 0) continue;
    paint.push_back(p);
    toThird.push_back(there);
    back.push_back(again);
  }
  std::printf("switch to table 3 and back with a unit loaded, drawn, maximised (goal: median at most 10 ms)\n");
  bench::PrintHeader("", runs);
  bench::PrintRow("table 1 -> table 3 (ms)", toThird);
  bench::PrintRow("table 3 -> table 1 (ms)", back);
  bench::PrintRow("full repaint of the window (ms)", paint);
  return 0;
}
