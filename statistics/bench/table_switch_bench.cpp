// The switch to table 3 of Forma 1-EM from its menu, on the real window offscreen,
// drawn: each run switches to table 1 first (untimed), then to table 3 (timed, until
// the window has drawn it).
//
//   table_switch_bench [unused] [unused] [runs]
#include "statistics/bench/bench_form.h"
#include "statistics/tables/all_tables.h"

int main(int argc, char** argv) {
  using namespace tervalo;
  bench_form::UseOffscreenPlatform();
  QApplication application(argc, argv);
  const int runs = bench::Runs(argc, argv, 41);

  bench::Folder folder("/dev/shm", "table-switch");
  for (int unit = 1; unit <= 88; ++unit) bench_form::WriteUnit(folder.path(), unit, bench_form::Figures::Scattered, false);
  bench_form::Window window(folder.path());
  const std::string_view first = FindViewLayout(1)->menuItem;
  const std::string_view third = FindViewLayout(3)->menuItem;

  std::vector<double> toThird;
  for (int run = 0; run <= runs; ++run) {
    window.Trigger(first);
    QApplication::processEvents();
    const double ms = bench::Time([&] {
      window.Trigger(third);
      window.form->repaint();
    });
    if (run > 0) toThird.push_back(ms);
  }
  std::printf("switch to table 3 with a unit loaded, drawn (goal: median at most 10 ms)\n");
  bench::PrintHeader("", runs);
  bench::PrintRow("table 3", toThird);
  return 0;
}
