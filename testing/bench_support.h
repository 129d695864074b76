#pragma once
// What the benchmark programs share: their folders, the plain read and the synced
// writes a command is compared with, and the table they print. Benchmarks are built
// by scripts/bench.sh only; they are neither tests nor run by CI.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "workbench/core/file_io.h"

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
  std::printf("%s (%d runs; min and median in ms)\n", title, runs);
  std::printf("  %-34s %10s %10s\n", "", "min", "median");
}

inline void PrintRow(const char* label, const std::vector<double>& ms) {
  std::printf("  %-34s %10.2f %10.2f\n", label, Min(ms), Median(ms));
}

// The command beside what it is compared with, and their ratio.
inline void PrintRatio(const char* label, const std::vector<double>& command, const std::vector<double>& baseline) {
  std::printf("  %-34s %10.2f %10.2f\n", label, Min(command) / Min(baseline), Median(command) / Median(baseline));
}

// One command's runs beside the plain read of its files and the synced writes it must
// make, each run measured side by side.
struct Samples {
  std::vector<double> command, read, write, both;

  void Add(double commandMs, double readMs, double writeMs) {
    command.push_back(commandMs);
    read.push_back(readMs);
    write.push_back(writeMs);
    both.push_back(readMs + writeMs);
  }

  void Print(int runs, const char* writeLabel, const char* bothLabel) const {
    PrintHeader("", runs);
    PrintRow("command", command);
    PrintRow("plain read", read);
    PrintRow(writeLabel, write);
    PrintRatio("ratio to the plain read", command, read);
    PrintRatio(bothLabel, command, both);
  }
};

}  // namespace bench
