#pragma once
// A whole start of a program on the benchmark's X server with the start-up test's
// probe loaded into it (testing/start/first_idle_probe.cpp), which ends the program at
// the moment the environment given tells it, and what the program has mapped then.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_display.h"
#include "bench/support/bench_support.h"

namespace bench_start {

struct Ended {
  double ms = 0, peakMb = 0;
};

// Starts program on display with the probe (BENCH_SHIM) preloaded and the variables
// of probe (NAME=value) added, and waits for its end: the time from its start, and its
// peak resident memory.
inline Ended RunProbed(const std::filesystem::path& program, const bench::VirtualDisplay& display,
                       const std::vector<std::string>& probe) {
  std::vector<std::string> env = display.Environment();
  env.push_back(std::string("LD_PRELOAD=") + BENCH_SHIM);
  env.insert(env.end(), probe.begin(), probe.end());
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
  Ended ended{bench::Milliseconds(bench::Clock::now() - start), static_cast<double>(usage.ru_maxrss) / 1024.0};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s ended with %d\n", path.c_str(), status);
  return ended;
}

// The shared objects a memory map names, each once.
inline std::vector<std::string> MappedObjects(const std::filesystem::path& maps) {
  std::set<std::string> objects;
  std::ifstream in(maps);
  for (std::string line; std::getline(in, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) objects.insert(line.substr(slash));
  }
  return {objects.begin(), objects.end()};
}

// How many shared objects the map names, and which of the transports' libraries.
inline void PrintMapped(const char* who, const char* when, const std::filesystem::path& maps) {
  const std::vector<std::string> objects = MappedObjects(maps);
  std::printf("  %s: %zu shared objects mapped %s", who, objects.size(), when);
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

}  // namespace bench_start
