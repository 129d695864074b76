// brannoc's "Respublika üzrə yekun formaları hazırla", the country consolidation with
// its progress bar, timed as the first command in a newly made window, from the menu
// command to what the window drew of its result having reached the X server, beside
// its floor measured just before it: a plain read of the files it reads, the synced
// writes it makes and a full repaint of the window.
//
//   brannoc_consolidation_bench [tmpfs-base] [disk-base] [runs]
//
// Writes the files of the 89 units the command reads (the departments of the central
// apparatus, the central bodies, the transport police and the district and city
// offices); the command writes the central apparatus's file and the country level's.
// Each run is a process of its own: the real window is made, maximised at 1920x1080
// on an X server of the benchmark's own (Xvfb, the xcb platform), exposed, and
// settles; then the floor, then the command from its menu. The writes of the floor
// are those the command makes, synced with the programs' own write routine: the
// report shown saved first (at the first run the unit shown at start, later the
// country level's totals), then the two data files the command leaves. The command is
// then run once more in the same window and printed on a line of its own.
#include <QApplication>
#include <memory>
#include <string>

#include "complaints/app/form1.h"
#include "complaints/model/data_files.h"
#include "complaints/model/units.h"
#include "bench/support/bench_process.h"
#include "bench/support/bench_support.h"
#include "bench/support/bench_window.h"
#include "testing/fakes.h"

namespace {

using namespace brannoc;

// The files the command reads, written when write is true.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& folder, bool write) {
  std::vector<std::filesystem::path> files;
  std::vector<int> positions;
  for (int p = 2; p <= 70; ++p) positions.push_back(p);
  for (int p = 83; p <= 102; ++p) positions.push_back(p);
  auto image = std::make_unique<BrannocImage>();
  for (const int p : positions) {
    const std::string key(ConsolidationUnitList().at(static_cast<std::size_t>(p)).key);
    files.push_back(folder / (key + std::string(kDataFileSuffix)));
    if (!write) continue;
    std::uint32_t x = static_cast<std::uint32_t>(p) * 2654435761u + 1;
    image->ZeroAll();
    for (std::size_t i = 0; i < BrannocImage::kElements; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      if (x % 8 == 0) (*image)[i] = static_cast<std::int32_t>(x % 50 + 1);
    }
    if (!image->WriteFile(files.back())) std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
  }
  return files;
}

// One run in a new window on the files in folder args[0], and one more in the same
// window.
int RunInNewWindow(const std::vector<std::string>& args) {
  const std::filesystem::path folder = args.at(0);
  const std::vector<std::filesystem::path> files = SourceFiles(folder, false);
  testing_fakes::FakeClock clock;
  clock.date = {2026, 10, 13};
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  testing_fakes::FakeProcessEnder ender;
  FormServices services{folder, &clock, &beeper, &boxes, &ender};
  TForm1 form(services);
  bench::ShowMaximised(form);
  const std::vector<std::size_t> threeWrites(3, BrannocImage::kBytes);
  bench::RunTwiceInWindow(form, files, folder, {threeWrites, threeWrites},
                          [&] { form.MainMenu1->Trigger("Respublikazrbtnformalarcml1"); });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::IsRunProcess(argc, argv)) return bench::RunProcess(argc, argv, RunInNewWindow);
  const int runs = bench::Runs(argc, argv, 15);
  for (const bench::Place& place : bench::Places(argc, argv)) {
    bench::Folder folder(place.base, "brannoc-consolidation");
    const std::vector<std::filesystem::path> files = SourceFiles(folder.path(), true);
    bench::Samples first, again;
    bench::RunInProcesses(runs, {folder.path().string()}, first, again);
    std::printf(
        "brannoc's country consolidation, first command in a new window, %s: %zu files read, 3 data files "
        "written (the report shown saved first)\n",
        place.name, files.size());
    first.Print(runs, "  3 synced data-file writes (ms)");
    again.PrintAgain("3 synced writes");
  }
  return 0;
}
