// "Bütün hesabatlardakı səhvləri göstər", timed from the menu command to the window
// having drawn the list, beside its floor measured just before each run: a plain read
// of the files it reads, the synced writes of "Sehvler.txt" it must make (the list
// written whole after the first unit, the rest appended and synced when the run ends,
// by the programs' own writer) and a full repaint of the window.
//
//   check_all_bench [tmpfs-base] [disk-base] [runs]
//
// Sparse data: 88 units with a few figures that hold together, each with its file of
// the current period (October) and of the previous one; the command is run on the
// real window, offscreen and maximised at 1920x1080, from its menu, and the window is
// left with a key between runs. Failing data, every cell filled so that nearly every rule fails in every
// unit: 44 and 88 units, each run in a process of its own, with its time, its lines
// and its resident peak.
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "statistics/bench/bench_form.h"
#include "workbench/core/error_log.h"
#include "workbench/gui/paint_threads.h"

extern char** environ;

namespace {

using namespace tervalo;
using tervalo::bench_form::Window;

constexpr int kUnits = 88;
constexpr const char* kCommand = "Hamsnvvlkiaylamqayisel1";

std::vector<std::filesystem::path> WriteUnits(const std::filesystem::path& folder, int units,
                                              bench_form::Figures figures) {
  std::vector<std::filesystem::path> files;
  for (int unit = 1; unit <= units; ++unit)
    for (const auto& file : bench_form::WriteUnit(folder, unit, figures, true)) files.push_back(file);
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
  WriteUnits(folder.path(), units, bench_form::Figures::EveryCell);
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
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string unitsText = std::to_string(units), baseText = base.string();
  const char* args[] = {self.c_str(), "--dense", unitsText.c_str(), baseText.c_str(), nullptr};
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, const_cast<char**>(args), environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  DenseResult result;
  std::sscanf(out.c_str(), "%lf %zu %lf", &result.ms, &result.lines, &result.peakMb);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::string(argv[1]) == "--dense") {
    bench::UseFullHdOffscreenScreen();
    QApplication application(argc, argv);
    wb::gui::UseOnePaintThread();  // as the programs start
    return DenseChild(std::atoi(argv[2]), argv[3]);
  }
  bench::UseFullHdOffscreenScreen();
  QApplication application(argc, argv);
  wb::gui::UseOnePaintThread();  // as the programs start
  const int runs = bench::Runs(argc, argv, 7);
  const std::vector<bench::Place> places = bench::Places(argc, argv);

  for (const bench::Place& place : places) {
    bench::Folder folder(place.base, "check-sparse");
    const std::vector<std::filesystem::path> files = WriteUnits(folder.path(), kUnits, bench_form::Figures::Consistent);
    Window window(folder.path());
    bench::Samples samples;
    std::size_t lines = 0, fileBytes = 0;
    std::vector<wb::ErrorLine> listed;
    for (int run = 0; run <= runs; ++run) {
      // The floor just before the command: its read, its writes and a repaint.
      const double r = bench::PlainRead(files);
      const double w = ListWrites(folder.path(), listed);
      const double p = bench::FullRepaint(*window.form);
      const double ms = bench::TimeToDrawn([&] { window.Trigger(kCommand); });
      listed = window.form->errorLog().Lines();
      lines = listed.size();
      fileBytes = std::filesystem::file_size(folder.path() / "Sehvler.txt");
      window.LeaveErrorWindow();
      if (run == 0) continue;  // the first run warms the caches and learns the list's size
      samples.Add(ms, r, w, p);
    }
    std::printf("check over all units, sparse data, %s: %zu files read, %zu lines, Sehvler.txt %zu bytes\n", place.name,
                files.size(), lines, fileBytes);
    samples.Print(runs, "  synced writes of Sehvler.txt (ms)");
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
