// The switch to table 3 of Forma 1-EM from its menu and back to table 1, on the real
// window maximised at 1920x1080 on an X server of the benchmark's own (Xvfb, the xcb
// platform), each timed from the menu command to what the window drew of the new table
// having reached the X server. Each run is a process of its own: the window is made,
// exposed and settles, then the switch there and back are the first commands in it;
// then the switch is made once more in the same window and printed on a line of its
// own.
//
//   table_switch_bench [unused] [unused] [runs]
#include <sstream>

#include "bench/tervalo/bench_form.h"
#include "statistics/tables/all_tables.h"
#include "bench/support/bench_process.h"

namespace {

using namespace tervalo;

// The switch there and back twice in a new window on the files in folder args[0]:
// "switch there back repaint" each.
int SwitchInNewWindow(const std::vector<std::string>& args) {
  const std::filesystem::path folder = args.at(0);
  bench_form::Window window(folder);
  const std::string_view first = FindViewLayout(1)->menuItem;
  const std::string_view third = FindViewLayout(3)->menuItem;
  for (int pass = 0; pass < 2; ++pass) {
    const double p = bench::FullRepaint(*window.form);
    const double there = bench::TimeToDrawn([&] { window.Trigger(third); });
    const double back = bench::TimeToDrawn([&] { window.Trigger(first); });
    std::printf("switch %.4f %.4f %.4f\n", there, back, p);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::IsRunProcess(argc, argv)) return bench::RunProcess(argc, argv, SwitchInNewWindow);
  const int runs = bench::Runs(argc, argv, 15);

  bench::Folder folder("/dev/shm", "table-switch");
  for (int unit = 1; unit <= 88; ++unit)
    bench_form::WriteUnit(folder.path(), unit, bench_form::Figures::Scattered, false);
  std::vector<double> toThird[2], back[2], paint[2];
  for (int run = 0; run < runs; ++run) {
    std::istringstream in(bench::RunSelf({"--run", folder.path().string()}));
    int pass = 0;
    for (std::string word; pass < 2 && in >> word;) {
      double there = 0, again = 0, p = 0;
      if (word != "switch" || !(in >> there >> again >> p)) continue;
      toThird[pass].push_back(there);
      back[pass].push_back(again);
      paint[pass].push_back(p);
      ++pass;
    }
  }
  std::printf(
      "switch to table 3 and back with a unit loaded, drawn, maximised, the first commands in a new window "
      "(goal: median at most 10 ms)\n");
  bench::PrintHeader("", runs);
  bench::PrintRow("table 1 -> table 3 (ms)", toThird[0]);
  bench::PrintRow("table 3 -> table 1 (ms)", back[0]);
  bench::PrintRow("full repaint of the window (ms)", paint[0]);
  std::printf("  again in the same window, medians: table 1 -> table 3 %.2f ms, table 3 -> table 1 %.2f ms\n",
              bench::Median(toThird[1]), bench::Median(back[1]));
  return 0;
}
