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
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include "statistics/bench/bench_form.h"
#include "testing/bench_display.h"

namespace {

using namespace tervalo;

struct Child {
  double ms = 0, peakMb = 0;
};

Child Run(const std::filesystem::path& program, const std::filesystem::path& mapsOut,
          const bench::VirtualDisplay& display) {
  std::vector<std::string> env = display.Environment();
  env.push_back(std::string("LD_PRELOAD=") + BENCH_SHIM);
  env.push_back("WORKBENCH_PROBE_AT=paint");
  env.push_back("WORKBENCH_IDLE_MAPS=" + mapsOut.string());
  std::vector<char*> envp = bench::EnvironmentBlock(env);
  std::string path = program.string();
  char* args[] = {path.data(), nullptr};
  // What the programs say on their error stream (the platform's notes) is not part of
  // the benchmark's table.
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
