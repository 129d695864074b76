// Start-up of tervalo to its window's first paint on the display beside a bare Qt
// main window with a menu bar, each timed whole-process on an X server of its own
// (Xvfb, 1920x1080, the xcb platform, as the users' desktops run them).
//
//   startup_bench [tmpfs-base] [unused] [runs]
//
// tervalo is the real program, its file copied alone into a working folder with the
// files of 88 units for the current period; the yardstick is a separate program that
// links Qt Widgets only. Both are started alternately, pair by pair, each with the
// start-up test's probe loaded into it, which ends the process once its window's
// first paint has reached the X server (a round trip after the paint) and leaves its
// memory map of then.
#include <ctime>
#include <string>

#include "bench/tervalo/bench_form.h"
#include "bench/tervalo/probed_start.h"
#include "bench/support/bench_display.h"

namespace {

using namespace tervalo;

// The program ended once its window's first paint has reached the X server.
bench_start::Ended Run(const std::filesystem::path& program, const std::filesystem::path& mapsOut,
                       const bench::VirtualDisplay& display) {
  return bench_start::RunProbed(program, display,
                                {"WORKBENCH_PROBE_AT=paint", "WORKBENCH_IDLE_MAPS=" + mapsOut.string()});
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::Runs(argc, argv, 21);
  bench::Folder folder(bench::Places(argc, argv)[0].base, "startup");
  const bench::VirtualDisplay display;

  // The program's file alone, as it is built, then the units' files of today's period.
  std::filesystem::copy_file(BENCH_PROGRAM, folder.path() / std::filesystem::path(BENCH_PROGRAM).filename());
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  for (int unit = 1; unit <= 88; ++unit)
    bench_form::WriteUnit(folder.path(), unit, bench_form::Figures::Scattered, false, today.tm_mon + 1);
  const std::filesystem::path program = folder.path() / std::filesystem::path(BENCH_PROGRAM).filename();
  const std::filesystem::path programMaps = folder.path() / "maps-program", bareMaps = folder.path() / "maps-bare";

  std::vector<double> form, bare, ratio, formMb, bareMb;
  for (int run = 0; run <= runs; ++run) {
    const bench_start::Ended b = Run(BENCH_BARE, bareMaps, display);
    const bench_start::Ended f = Run(program, programMaps, display);
    if (run == 0) continue;  // the first pair warms the caches
    bare.push_back(b.ms);
    form.push_back(f.ms);
    ratio.push_back(f.ms / b.ms);
    bareMb.push_back(b.peakMb);
    formMb.push_back(f.peakMb);
  }
  std::printf("start-up to the window's first paint on the X server (Xvfb %s, xcb), whole process, maximised 1920x1080\n",
              display.name().c_str());
  bench::PrintHeader("", runs);
  bench::PrintRow("tervalo (ms)", form);
  bench::PrintRow("bare Qt main window with a menu bar (ms)", bare);
  bench::PrintRow("ratio, pair by pair", ratio);
  bench::PrintRow("tervalo's peak resident memory (MB)", formMb);
  bench::PrintRow("the bare window's peak resident memory (MB)", bareMb);
  bench_start::PrintMapped("tervalo", "at the first paint", programMaps);
  bench_start::PrintMapped("bare window", "at the first paint", bareMaps);
  return 0;
}
