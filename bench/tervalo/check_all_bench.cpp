// "Bütün hesabatlardakı səhvləri göstər", timed as the first command in a newly made
// window, from the menu command to what the window drew of the list having reached the
// X server, beside its floor measured just before it: a plain read of the files it
// reads, the synced writes it makes with the programs' own write routines (the report
// shown at start saved first; then "Sehvler.txt": the list written whole after the
// first unit, the rest appended and synced when the run ends) and a full repaint of
// the window.
//
//   check_all_bench [tmpfs-base] [disk-base] [runs]
//
// Sparse data: 88 units with a few figures that hold together, each with its file of
// the current period (October) and of the previous one. Each run is a process of its
// own: the real window is made, maximised at 1920x1080 on an X server of the
// benchmark's own (Xvfb, the xcb platform), exposed, and settles; then the floor,
// then the command from its menu. The command is then run once more in the same
// window, after a key has left the error window (the unit the run ends on is not
// saved: its floor holds the list's writes only), and printed on a line of its own. The list of each run is kept for the next run's floor; a first process
// learns it and is not counted. Failing data, every cell filled so that nearly every
// rule fails in every unit: 44 and 88 units, each run the first command in a process
// of its own, with its time, its lines and its resident peak.
#include <fstream>
#include <string>

#include "bench/tervalo/bench_form.h"
#include "bench/support/bench_process.h"
#include "workbench/core/error_log.h"

namespace {

using namespace tervalo;
using tervalo::bench_form::Window;

constexpr int kUnits = 88;
constexpr const char* kCommand = "Hamsnvvlkiaylamqayisel1";

// The files of units 1..units, of the current period and the previous one; written
// with figures when write is true.
std::vector<std::filesystem::path> UnitsFiles(const std::filesystem::path& folder, int units,
                                              bench_form::Figures figures, bool write) {
  std::vector<std::filesystem::path> files;
  for (int unit = 1; unit <= units; ++unit)
    for (const auto& file :
         write ? bench_form::WriteUnit(folder, unit, figures, true) : bench_form::UnitFiles(folder, unit, true))
      files.push_back(file);
  return files;
}

// The synced writes of the list the run leaves, made by the programs' own writer as
// the run makes them: the first line written whole (the file replaced and synced, the
// folder synced), the other lines appended, the file synced when the writer goes.
double ListWrites(const std::filesystem::path& folder, const std::vector<wb::ErrorLine>& lines) {
  if (lines.empty()) return 0;
  wb::ErrorLog log;
  log.Append(lines.front().text);
  return bench::Time([&] {
    wb::ErrorListFileWriter writer(folder);
    writer.Write(log);
    for (std::size_t i = 1; i < lines.size(); ++i) log.Append(lines[i].text);
    writer.Write(log);
  });
}

// One run over failing data in this process: "milliseconds lines peak-MB".
int DenseChild(int units, const std::filesystem::path& base) {
  bench::Folder folder(base, "check-dense");
  UnitsFiles(folder.path(), units, bench_form::Figures::EveryCell, true);
  Window window(folder.path());
  const double ms = bench::TimeToDrawn([&] { window.Trigger(kCommand); });
  std::printf("%.1f %zu %.1f\n", ms, window.form->errorLog().Lines().size(), bench::PeakResidentMb());
  return 0;
}

struct DenseResult {
  double ms = 0, peakMb = 0;
  std::size_t lines = 0;
};

DenseResult RunDenseChild(int units, const std::filesystem::path& base) {
  DenseResult result;
  const std::string out = bench::RunSelf({"--run", "dense", std::to_string(units), base.string()});
  std::sscanf(out.c_str(), "%lf %zu %lf", &result.ms, &result.lines, &result.peakMb);
  return result;
}

// The lines a run listed, one a line, kept for the next run.
void KeepLines(const std::filesystem::path& file, const std::vector<wb::ErrorLine>& lines) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (out == nullptr) return;
  for (const wb::ErrorLine& line : lines) std::fprintf(out, "%s\n", line.text.c_str());
  std::fclose(out);
}

std::vector<wb::ErrorLine> KeptLines(const std::filesystem::path& file) {
  std::vector<wb::ErrorLine> lines;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) lines.push_back({text});
  return lines;
}

// One run of the check in a new window and one more in the same window, each with
// the list of the run before in its floor.
int SparseChild(const std::filesystem::path& folder, const std::filesystem::path& linesFile) {
  const std::vector<std::filesystem::path> files = UnitsFiles(folder, kUnits, bench_form::Figures::Consistent, false);
  Window window(folder);
  std::size_t fileBytes = 0;
  for (int pass = 0; pass < 2; ++pass) {
    bench::RunFigures run;
    run.read = bench::PlainRead(files);
    // Only the first run in a window saves a report, the unit's shown at start.
    run.write = (pass == 0 ? bench::DurableWrites(folder, {TervaloImage::kBytes}) : 0) +
                ListWrites(folder, KeptLines(linesFile));
    run.paint = bench::FullRepaint(*window.form);
    run.command = bench::TimeToDrawn([&] { window.Trigger(kCommand); });
    KeepLines(linesFile, window.form->errorLog().Lines());
    fileBytes = std::filesystem::file_size(folder / "Sehvler.txt");
    window.LeaveErrorWindow();
    bench::PrintRun(run);
  }
  std::printf("lines %zu bytes %zu\n", KeptLines(linesFile).size(), fileBytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::IsRunProcess(argc, argv))
    return bench::RunProcess(argc, argv, [](const std::vector<std::string>& args) {
      return args.at(0) == "dense" ? DenseChild(std::stoi(args.at(1)), args.at(2))
                                   : SparseChild(args.at(1), args.at(2));
    });
  const int runs = bench::Runs(argc, argv, 7);
  const std::vector<bench::Place> places = bench::Places(argc, argv);

  for (const bench::Place& place : places) {
    bench::Folder folder(place.base, "check-sparse");
    const std::vector<std::filesystem::path> files =
        UnitsFiles(folder.path(), kUnits, bench_form::Figures::Consistent, true);
    const std::filesystem::path linesFile =
        folder.path().parent_path() / (folder.path().filename().string() + ".lines");
    bench::Samples first, again, learning;
    std::string listed;
    for (int run = 0; run <= runs; ++run) {
      const std::string printed = bench::RunSelf({"--run", "sparse", folder.path().string(), linesFile.string()});
      // The first process learns the list.
      bench::AddRuns(printed, run == 0 ? learning : first, run == 0 ? learning : again);
      if (const auto at = printed.find("lines "); at != std::string::npos) listed = printed.substr(at);
    }
    std::filesystem::remove(linesFile);
    unsigned long lines = 0, fileBytes = 0;
    std::sscanf(listed.c_str(), "lines %lu bytes %lu", &lines, &fileBytes);
    std::printf(
        "check over all units, sparse data, first command in a new window, %s: %zu files read, %lu lines, "
        "Sehvler.txt %lu bytes\n",
        place.name, files.size(), lines, fileBytes);
    first.Print(runs, "  synced writes: report, Sehvler.txt (ms)");
    again.PrintAgain("Sehvler.txt");
  }

  constexpr int kFailingRuns = 3;
  std::printf("check over all units, every cell filled (nearly every rule fails), tmpfs, a process per run, "
              "median of %d\n", kFailingRuns);
  std::printf("  %-10s %12s %10s %14s\n", "units", "ms", "lines", "peak RSS MB");
  std::vector<double> ms[2], peak[2];
  std::size_t lines[2] = {};
  for (int run = 0; run < kFailingRuns; ++run)
    for (int i = 0; i < 2; ++i) {
      const DenseResult result = RunDenseChild(i == 0 ? kUnits / 2 : kUnits, places[0].base);
      ms[i].push_back(result.ms);
      peak[i].push_back(result.peakMb);
      lines[i] = result.lines;
    }
  for (int i = 0; i < 2; ++i)
    std::printf("  %-10d %12.1f %10zu %14.1f\n", i == 0 ? kUnits / 2 : kUnits, bench::Median(ms[i]), lines[i],
                bench::Median(peak[i]));
  if (bench::Median(ms[0]) > 0)
    std::printf("  time ratio, twice the units: %.2f\n", bench::Median(ms[1]) / bench::Median(ms[0]));
  return 0;
}
