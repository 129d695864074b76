#pragma once
// What the benchmark programs share: their folders, the plain read and the synced
// writes a command is compared with, the table they print, and the process of its own
// each run of a command gets (a command is timed as the first in a newly made window,
// as a clerk runs it), its window on an X server of the benchmark's own
// (bench_display.h). The window's part of the floor (the repaint) is in
// bench_window.h. Benchmarks are built by scripts/bench.sh only; they are neither
// tests nor run by CI.
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_display.h"
#include "workbench/system/file_io.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds that f takes.
template <typename F>
double Time(F&& f) {
  const auto start = Clock::now();
  f();
  return Milliseconds(Clock::now() - start);
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double Min(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// A fresh folder under base, removed when the object goes.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& base, const std::string& name) {
    std::filesystem::create_directories(base);
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The two kinds of folder every file benchmark runs in: memory (tmpfs) and disk.
struct Place {
  const char* name;
  std::filesystem::path base;
};

// argv[1]: the tmpfs base (default /dev/shm), argv[2]: the disk base (default the
// system's temporary folder), argv[3]: the number of runs.
inline std::vector<Place> Places(int argc, char** argv) {
  std::vector<Place> places;
  places.push_back({"tmpfs", argc > 1 && argv[1][0] != '\0' ? argv[1] : "/dev/shm"});
  places.push_back({"disk", argc > 2 && argv[2][0] != '\0' ? argv[2] : std::filesystem::temp_directory_path()});
  return places;
}

inline int Runs(int argc, char** argv, int fallback) { return argc > 3 ? std::max(1, std::atoi(argv[3])) : fallback; }

// A plain read of the files: each read whole, once, into one buffer.
inline double PlainRead(const std::vector<std::filesystem::path>& files) {
  std::vector<std::byte> buffer(1 << 20);
  return Time([&] {
    for (const std::filesystem::path& file : files) {
      std::error_code error;
      const auto size = std::filesystem::file_size(file, error);
      if (!error && size > buffer.size()) buffer.resize(size);
      wb::ReadFileStart(file, buffer);
    }
  });
}

// The synced writes a command must make: one file of each size, written in folder
// with the programs' own write routine over a file of that size already there (as a
// command replaces the data files it wrote before), the folder synced once.
inline double DurableWrites(const std::filesystem::path& folder, const std::vector<std::size_t>& sizes) {
  std::vector<std::string> contents;
  for (const std::size_t size : sizes) contents.emplace_back(size, 'x');
  for (std::size_t i = 0; i < contents.size(); ++i)
    wb::WriteFileAtomically(folder / ("probe-" + std::to_string(i)), contents[i]);
  const double ms = Time([&] {
    wb::FolderSyncBatch batch;
    for (std::size_t i = 0; i < contents.size(); ++i)
      if (!wb::WriteFileAtomically(folder / ("probe-" + std::to_string(i)), contents[i]))
        std::fprintf(stderr, "probe write failed\n");
  });
  for (std::size_t i = 0; i < contents.size(); ++i) std::filesystem::remove(folder / ("probe-" + std::to_string(i)));
  return ms;
}

// The resident peak of this process so far, in MB.
inline double PeakResidentMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void PrintHeader(const char* title, int runs) {
  std::printf("%s (%d runs; min and median)\n", title, runs);
  std::printf("  %-44s %10s %10s\n", "", "min", "median");
}

inline void PrintRow(const char* label, const std::vector<double>& ms) {
  std::printf("  %-44s %10.2f %10.2f\n", label, Min(ms), Median(ms));
}

// Each run of a command beside its floor, measured just before it in the same
// process: the plain read of exactly the files it reads, the synced writes it must
// make with the programs' own write routine, and one full repaint of the window with
// nothing changed. The ratio is taken run by run, then its min and median printed.
struct Samples {
  std::vector<double> command, read, write, paint, floor, ratio;

  void Add(double commandMs, double readMs, double writeMs, double paintMs) {
    command.push_back(commandMs);
    read.push_back(readMs);
    write.push_back(writeMs);
    paint.push_back(paintMs);
    floor.push_back(readMs + writeMs + paintMs);
    ratio.push_back(commandMs / floor.back());
  }

  void Print(int runs, const char* writeLabel) const {
    PrintHeader("", runs);
    PrintRow("command, to the window drawn (ms)", command);
    PrintRow("  plain read (ms)", read);
    PrintRow(writeLabel, write);
    PrintRow("  full repaint of the window (ms)", paint);
    PrintRow("floor: read + writes + repaint (ms)", floor);
    PrintRow("ratio to the floor, run by run", ratio);
  }

  // One line of medians, for the command run once more in the same window.
  void PrintAgain(const char* writeLabel) const {
    std::printf("  again in the same window, medians: command %.2f ms, floor %.2f ms (%s %.2f ms), ratio %.2f\n",
                Median(command), Median(floor), writeLabel, Median(write), Median(ratio));
  }
};

// The X server the runs show their windows on: started for the first run, ended when
// this program ends.
inline const VirtualDisplay& RunsDisplay() {
  static const VirtualDisplay display;
  return display;
}

// With BENCH_LARGE_PAGES=alternate in the environment, the runs with the same
// arguments alternate between a process without the system's large pages
// (PR_SET_THP_DISABLE, which a process keeps for the processes it starts) and one
// with them, the first without. When the benchmark ends, it prints for each command
// the medians of its first run in the new window and of the run again in the same
// window, without and with large pages, each with the median of the ratio taken pair
// by pair.
class LargePagePairs {
 public:
  static LargePagePairs& Get() {
    static LargePagePairs pairs;
    return pairs;
  }
  bool alternate() const { return alternate_; }
  // Whether the next run with these arguments goes without large pages.
  bool NextWithout(const std::string& key) { return runs_[key].started++ % 2 == 0; }
  // Takes the first two "run" lines of what a run printed.
  void Add(const std::string& key, bool without, const std::string& printed) {
    Runs& runs = runs_[key];
    std::istringstream in(printed);
    std::vector<double> commands;
    for (std::string word; commands.size() < 2 && in >> word;)
      if (double ms = 0; word == "run" && in >> ms) commands.push_back(ms);
    if (commands.size() < 2) return;
    runs.firsts[without ? 0 : 1].push_back(commands[0]);
    runs.agains[without ? 0 : 1].push_back(commands[1]);
  }
  ~LargePagePairs() {
    for (const auto& [key, runs] : runs_) {
      if (runs.firsts[0].empty() || runs.firsts[1].empty()) continue;
      std::printf("large pages, %s: without / with, medians of %zu pairs\n", key.c_str(),
                  std::min(runs.firsts[0].size(), runs.firsts[1].size()));
      Print("first command in a new window", runs.firsts);
      Print("again in the same window", runs.agains);
    }
  }

 private:
  struct Runs {
    int started = 0;
    std::vector<double> firsts[2], agains[2];  // [0]: without large pages
  };
  LargePagePairs() {
    const char* setting = std::getenv("BENCH_LARGE_PAGES");
    alternate_ = setting != nullptr && std::string(setting) == "alternate";
  }
  static void Print(const char* what, const std::vector<double> (&ms)[2]) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(ms[0].size(), ms[1].size()); ++i) ratios.push_back(ms[0][i] / ms[1][i]);
    std::printf("  %-32s %8.2f / %8.2f ms, ratio %.2f\n", what, Median(ms[0]), Median(ms[1]), Median(ratios));
  }

  bool alternate_ = false;
  std::map<std::string, Runs> runs_;
};

// Runs this program once more with args, its window on the runs' X server, and
// returns what it printed. What it wrote to standard error is passed on, each line
// once in this process (the toolkit's notices at start-up would come again with every
// run).
inline std::string RunSelf(const std::vector<std::string>& args) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = RunsDisplay().Environment();
  const std::vector<char*> envp = EnvironmentBlock(env);
  char errName[] = "/tmp/bench-stderr-XXXXXX";
  const int errFd = ::mkstemp(errName);
  int pipeFds[2];
  if (errFd < 0 || ::pipe(pipeFds) != 0) std::exit(1);
  ::unlink(errName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string key;
  for (std::size_t i = 1; i < args.size(); ++i) key += (i > 1 ? " " : "") + args[i];
  LargePagePairs& pairs = LargePagePairs::Get();
  const bool without = pairs.alternate() && pairs.NextWithout(key);
  if (without) ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  if (without) ::prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
  if (spawned != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  if (pairs.alternate()) pairs.Add(key, without, out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string err;
  for (ssize_t n; (n = ::pread(errFd, buffer, sizeof buffer, static_cast<off_t>(err.size()))) > 0;)
    err.append(buffer, static_cast<std::size_t>(n));
  ::close(errFd);
  static std::vector<std::string> told;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (std::find(told.begin(), told.end(), line) == told.end()) {
      std::fprintf(stderr, "%s\n", line.c_str());
      told.push_back(line);
    }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "a run ended with status %d\n", status);
  return out;
}

// A command timed in a process of its own, as a clerk runs it: the program started,
// its window made, shown maximised and settled, then the floor, then the command, the
// first in that window; then the floor and the command once more in the same window.
// The process prints the two runs, and the caller adds them to its samples.
struct RunFigures {
  double command = 0, read = 0, write = 0, paint = 0;
};

inline void PrintRun(const RunFigures& run) {
  std::printf("run %.4f %.4f %.4f %.4f\n", run.command, run.read, run.write, run.paint);
  std::fflush(stdout);
}

// Adds the runs printed by RunSelf's process: the first to first, the second to again.
// False when it printed fewer.
inline bool AddRuns(const std::string& printed, Samples& first, Samples& again) {
  std::istringstream in(printed);
  Samples* into[] = {&first, &again};
  int taken = 0;
  for (std::string word; taken < 2 && in >> word;) {
    if (word != "run") continue;
    RunFigures r;
    if (!(in >> r.command >> r.read >> r.write >> r.paint)) break;
    into[taken++]->Add(r.command, r.read, r.write, r.paint);
  }
  if (taken < 2) std::fprintf(stderr, "a run printed %d of its 2 runs\n", taken);
  return taken == 2;
}

}  // namespace bench
