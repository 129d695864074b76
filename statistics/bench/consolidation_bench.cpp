// "Respublika üzrə bütün formaları hazırla", the country consolidation, timed from the
// menu command to the window having drawn its result, beside its floor measured just
// before each run: a plain read of the files it reads, the synced writes it must make
// and a full repaint of the window.
//
//   consolidation_bench [tmpfs-base] [disk-base] [runs]
//
// Writes the data files of the 88 units that the command reads (20 departments, the
// central directorate, the military prosecutor's office, the capital-city office and
// the 65 district and city offices); the command writes the central apparatus's file
// from the departments and the country level's from it and the others. It runs on
// the real window, offscreen and maximised at 1920x1080, from its menu, out of
// restricted mode. The plain read
// reads the 88 files whole, once each; the writes are the two data files the command
// must leave, synced with the programs' own write routine.
#include "statistics/bench/bench_form.h"
#include "workbench/gui/paint_threads.h"

namespace {

using namespace tervalo;
using tervalo::bench_form::Window;

constexpr const char* kCommand = "Respublikazrbtnformalarcml1";
constexpr const char* kLeaveRestrictedMode = "Shvixanalarhazrkiformadagstr1";

}  // namespace

int main(int argc, char** argv) {
  bench::UseFullHdOffscreenScreen();
  QApplication application(argc, argv);
  wb::gui::UseOnePaintThread();  // as the programs start
  const int runs = bench::Runs(argc, argv, 9);

  for (const bench::Place& place : bench::Places(argc, argv)) {
    bench::Folder folder(place.base, "consolidation");
    std::vector<std::filesystem::path> files;
    std::vector<int> positions = {2, 3, 4};
    for (int p = 18; p <= 102; ++p) positions.push_back(p);
    for (const int p : positions)
      for (const auto& file : bench_form::WriteUnit(folder.path(), kConsolidationOrder.at(static_cast<std::size_t>(p)),
                                                    bench_form::Figures::Scattered, false))
        files.push_back(file);

    Window window(folder.path());
    window.Trigger(kLeaveRestrictedMode);
    bench::Samples samples;
    for (int run = 0; run <= runs; ++run) {
      const double r = bench::PlainRead(files);
      const double w = bench::DurableWrites(folder.path(), {TervaloImage::kBytes, TervaloImage::kBytes});
      const double p = bench::FullRepaint(*window.form);
      // The first run, not counted, saves the unit selected at start and warms the caches.
      const double ms = bench::TimeToDrawn([&] { window.Trigger(kCommand); });
      if (run == 0) continue;
      samples.Add(ms, r, w, p);
    }
    std::printf("country consolidation, %s: %zu files read, 2 data files written, %zu lines listed\n", place.name,
                files.size(), window.form->errorLog().Lines().size());
    samples.Print(runs, "  2 synced data-file writes (ms)");
  }
  return 0;
}
