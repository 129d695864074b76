// "Respublika üzrə bütün formaları hazırla", the country consolidation, timed as the
// first command in a newly made window, from the menu command to what the window drew
// of its result having reached the X server, beside its floor measured just before it:
// a plain read of the files it reads, the synced writes it makes and a full repaint of
// the window.
//
//   consolidation_bench [tmpfs-base] [disk-base] [runs]
//
// Writes the data files of the 88 units that the command reads (20 departments, the
// central directorate, the military prosecutor's office, the capital-city office and
// the 65 district and city offices); the command writes the central apparatus's file
// from the departments and the country level's from it and the others. Each run is a
// process of its own: the real window is made, maximised at 1920x1080 on an X server
// of the benchmark's own (Xvfb, the xcb platform) and exposed, leaves restricted mode
// and settles; then the floor, then the command from its menu. The plain read reads
// the 88 files whole, once each; the writes are those the first run in a window
// makes, synced with the programs' own write routine: the report shown at start
// saved, then the two data files the command leaves. The command is then run once
// more in the same window, which saves no report first (its floor holds two writes),
// and printed on a line of its own.
#include "bench/tervalo/bench_form.h"
#include "bench/support/bench_process.h"

namespace {

using namespace tervalo;
using tervalo::bench_form::Window;

constexpr const char* kCommand = "Respublikazrbtnformalarcml1";
constexpr const char* kLeaveRestrictedMode = "Shvixanalarhazrkiformadagstr1";

// The files the command reads, written when write is true.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& folder, bool write) {
  std::vector<std::filesystem::path> files;
  std::vector<int> positions = {2, 3, 4};
  for (int p = 18; p <= 102; ++p) positions.push_back(p);
  for (const int p : positions) {
    const int unit = kConsolidationOrder.at(static_cast<std::size_t>(p));
    for (const auto& file : write ? bench_form::WriteUnit(folder, unit, bench_form::Figures::Scattered, false)
                                  : bench_form::UnitFiles(folder, unit, false))
      files.push_back(file);
  }
  return files;
}

// One run in a new window on the files in folder args[0], and one more in the same
// window.
int RunInNewWindow(const std::vector<std::string>& args) {
  const std::filesystem::path folder = args.at(0);
  const std::vector<std::filesystem::path> files = SourceFiles(folder, false);
  Window window(folder);
  window.Trigger(kLeaveRestrictedMode);
  bench::Settle();
  bench::RunTwiceInWindow(
      *window.form, files, folder,
      {std::vector<std::size_t>(3, TervaloImage::kBytes), std::vector<std::size_t>(2, TervaloImage::kBytes)},
      [&] { window.Trigger(kCommand); });
  std::printf("lines %zu\n", window.form->errorLog().Lines().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::IsRunProcess(argc, argv)) return bench::RunProcess(argc, argv, RunInNewWindow);
  const int runs = bench::Runs(argc, argv, 9);
  for (const bench::Place& place : bench::Places(argc, argv)) {
    bench::Folder folder(place.base, "consolidation");
    const std::vector<std::filesystem::path> files = SourceFiles(folder.path(), true);
    bench::Samples first, again;
    const std::string printed = bench::RunInProcesses(runs, {folder.path().string()}, first, again);
    std::string lines = "?";
    if (const auto at = printed.find("lines "); at != std::string::npos) lines = printed.substr(at + 6);
    if (!lines.empty() && lines.back() == '\n') lines.pop_back();
    std::printf(
        "country consolidation, first command in a new window, %s: %zu files read, 3 data files written "
        "(the report shown at start saved first), %s lines listed\n",
        place.name, files.size(), lines.c_str());
    first.Print(runs, "  3 synced data-file writes (ms)");
    again.PrintAgain("2 synced writes");
  }
  return 0;
}
