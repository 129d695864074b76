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
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include "statistics/bench/bench_form.h"

extern char** environ;

namespace {

using namespace tervalo;

struct Child {
  double ms = 0, peakMb = 0;
};

// An X server of the benchmark's own, with one 1920x1080 screen; ended with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) {
      std::perror("pipe");
      std::exit(1);
    }
    // Xvfb writes its display number into the pipe once it takes clients.
    const std::string fd = std::to_string(ready[1]);
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (spawned != 0) {
      std::fprintf(stderr, "Xvfb cannot be started (scripts/setup.sh installs it)\n");
      std::exit(1);
    }
    char number[32] = {};
    std::size_t got = 0;
    for (ssize_t n; got < sizeof number - 1 && (n = ::read(ready[0], number + got, sizeof number - 1 - got)) > 0;)
      got += static_cast<std::size_t>(n);
    ::close(ready[0]);
    if (got == 0) {
      std::fprintf(stderr, "Xvfb did not start\n");
      std::exit(1);
    }
    display_ = ":" + std::to_string(std::atoi(number));
  }
  ~VirtualDisplay() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

Child Run(const std::filesystem::path& program, const std::filesystem::path& mapsOut, const VirtualDisplay& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
        std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
      env.emplace_back(*e);
  env.push_back("DISPLAY=" + display.name());
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back(std::string("LD_PRELOAD=") + BENCH_SHIM);
  env.push_back("WORKBENCH_PROBE_AT=paint");
  env.push_back("WORKBENCH_IDLE_MAPS=" + mapsOut.string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program.string();
  char* args[] = {path.data(), nullptr};
  // What the programs say on their error stream (the offscreen platform's notes) is
  // not part of the benchmark's table.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = bench::Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, args, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Child child{bench::Milliseconds(bench::Clock::now() - start), static_cast<double>(usage.ru_maxrss) / 1024.0};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s ended with %d\n", path.c_str(), status);
  return child;
}

// The shared objects a memory map names, each once.
std::vector<std::string> MappedObjects(const std::filesystem::path& maps) {
  std::set<std::string> objects;
  std::ifstream in(maps);
  for (std::string line; std::getline(in, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) objects.insert(line.substr(slash));
  }
  return {objects.begin(), objects.end()};
}

void PrintMapped(const char* who, const std::filesystem::path& mapsOut) {
  const std::vector<std::string> objects = MappedObjects(mapsOut);
  std::printf("  %s: %zu shared objects mapped at the first paint", who, objects.size());
  std::string heavy;
  for (const char* name : {"libsmbclient", "libcurl", "libpulse", "libssl", "libcrypto"})
    for (const std::string& object : objects)
      if (object.find(name) != std::string::npos) {
        heavy += std::string(heavy.empty() ? "" : ", ") + name;
        break;
      }
  std::printf("; %s\n", heavy.empty() ? "none of libsmbclient, libcurl, libpulse, libssl, libcrypto"
                                      : ("among them " + heavy).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::Runs(argc, argv, 21);
  bench::Folder folder(bench::Places(argc, argv)[0].base, "startup");
  const VirtualDisplay display;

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
    const Child b = Run(BENCH_BARE, bareMaps, display);
    const Child f = Run(program, programMaps, display);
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
  PrintMapped("tervalo", programMaps);
  PrintMapped("bare window", bareMaps);
  return 0;
}
