// brannoc's "Respublika üzrə yekun formaları hazırla", the country consolidation with
// its progress bar, timed from the menu command to the window having drawn its result,
// beside its floor measured just before each run: a plain read of the files it reads,
// the synced writes it must make and a full repaint of the window.
//
//   brannoc_consolidation_bench [tmpfs-base] [disk-base] [runs]
//
// Writes the files of the 89 units the command reads (the departments of the central
// apparatus, the central bodies, the transport police and the district and city
// offices); the command writes the central apparatus's file and the country level's.
// It runs on the real window, offscreen and maximised at 1920x1080, from its menu.
#include <QApplication>
#include <memory>
#include <string>

#include "complaints/app/form1.h"
#include "complaints/model/data_files.h"
#include "complaints/model/units.h"
#include "testing/bench_support.h"
#include "testing/bench_window.h"
#include "testing/fakes.h"
#include "workbench/gui/paint_threads.h"

int main(int argc, char** argv) {
  using namespace brannoc;
  bench::UseFullHdOffscreenScreen();
  QApplication application(argc, argv);
  wb::gui::UseOnePaintThread();  // as the programs start
  const int runs = bench::Runs(argc, argv, 15);

  for (const bench::Place& place : bench::Places(argc, argv)) {
    bench::Folder folder(place.base, "brannoc-consolidation");
    std::vector<std::filesystem::path> files;
    std::vector<int> positions;
    for (int p = 2; p <= 70; ++p) positions.push_back(p);
    for (int p = 83; p <= 102; ++p) positions.push_back(p);
    auto image = std::make_unique<BrannocImage>();
    for (const int p : positions) {
      std::uint32_t x = static_cast<std::uint32_t>(p) * 2654435761u + 1;
      image->ZeroAll();
      for (std::size_t i = 0; i < BrannocImage::kElements; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (x % 8 == 0) (*image)[i] = static_cast<std::int32_t>(x % 50 + 1);
      }
      const std::string key(ConsolidationUnitList().at(static_cast<std::size_t>(p)).key);
      files.push_back(folder.path() / (key + std::string(kDataFileSuffix)));
      if (!image->WriteFile(files.back())) std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
    }

    testing_fakes::FakeClock clock;
    clock.date = {2026, 10, 13};
    testing_fakes::FakeBeeper beeper;
    testing_fakes::FakeMessageBoxes boxes;
    testing_fakes::FakeProcessEnder ender;
    FormServices services{folder.path(), &clock, &beeper, &boxes, &ender};
    TForm1 form(services);
    bench::ShowMaximised(form);

    bench::Samples samples;
    for (int run = 0; run <= runs; ++run) {
      const double r = bench::PlainRead(files);
      const double w = bench::DurableWrites(folder.path(), {BrannocImage::kBytes, BrannocImage::kBytes});
      const double p = bench::FullRepaint(form);
      const double ms = bench::TimeToDrawn([&] { form.MainMenu1->Trigger("Respublikazrbtnformalarcml1"); });
      if (run == 0) continue;  // the first run saves the unit selected at start and warms the caches
      samples.Add(ms, r, w, p);
    }
    std::printf("brannoc's country consolidation, %s: %zu files read, 2 data files written\n", place.name, files.size());
    samples.Print(runs, "  2 synced data-file writes (ms)");
  }
  return 0;
}
