// How long the country-level consolidation of all forms takes beside a plain read of
// the same files.
//
//   consolidation_bench [folder] [runs]
//
// Writes the data files of the 88 units that the command reads (20 departments, the
// central directorate, the military prosecutor's office, the capital-city office and
// the 65 district and city offices) into folder (default: a fresh folder under the
// system's temporary folder, removed at the end); the command itself writes the
// central apparatus's file, its 89th source. Each run then times a plain read of the
// 89 files, one whole read each into one buffer, and the whole command on the report
// book, and the medians of both are printed with their ratio. The beeper is silent
// and no window is involved. The command writes three data files (the central
// apparatus's, its save as the selected unit, the country level's), each through a
// synced atomic write; the cost of one such write in the same folder is printed too,
// since on a disk it can outweigh everything else.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "statistics/model/consolidations.h"
#include "statistics/model/report_book.h"
#include "statistics/model/table_view.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "workbench/core/error_log.h"
#include "workbench/core/file_io.h"
#include "workbench/core/report_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

class SilentBeeper : public wb::Beeper {
 public:
  void Beep(int, int) override { ++count; }
  int count = 0;
};

class NoBoxes : public wb::MessageBoxes {
 public:
  wb::MessageAnswer Show(std::string_view, std::string_view, wb::MessageButtons) override {
    return wb::MessageAnswer::Ok;
  }
};

class NoSurroundings : public tervalo::ViewSurroundings {
 public:
  void MarkDefault(std::string_view) override {}
  void SetTitle(std::string_view) override {}
};

// The window's side as the window does it, without widgets.
class BenchHost : public tervalo::BookConsolidationHost {
 public:
  using BookConsolidationHost::BookConsolidationHost;
  void ShowErrorWindow(bool) override {}

 protected:
  void SwitchToSelectedUnit() override {}
  void ShowSelectedItem(int) override {}
  void ShowFirstTable() override {
    if (const tervalo::TableLayout* layout = tervalo::FindTableLayout(1)) tervalo::RunTableView(book_, *layout, view_);
  }

 private:
  NoSurroundings view_;
};

// Figures as a report holds them: whole numbers in about a quarter of the cells of
// every table, the same for every run.
void FillReport(tervalo::TervaloImage& image, std::uint32_t seed) {
  image.ZeroAll();
  std::uint32_t x = seed * 2654435761u + 1;
  for (int t = 1; t <= tervalo::kImageTables; ++t)
    for (int c = 1; c <= tervalo::TervaloImage::kColumns; ++c)
      for (int r = 1; r <= tervalo::TervaloImage::kRows; ++r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (x % 4 == 0) image.at(t, c, r) = static_cast<double>(x % 500);
      }
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace tervalo;

  fs::path folder;
  bool ownFolder = false;
  if (argc > 1 && argv[1][0] != '\0') {
    folder = argv[1];
    fs::create_directories(folder);
  } else {
    std::string pattern = (fs::temp_directory_path() / "consolidation-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    folder = pattern;
    ownFolder = true;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

  wb::PlainGrid grid;
  SilentBeeper beeper;
  NoBoxes boxes;
  wb::ErrorLog log;
  ReportBook book(folder, grid, beeper, wb::NumberFormat{'.'});
  book.state.Today = {2026, 10, 13};
  book.state.RestrictedMode = 0;
  book.state.CurrentTable = 1;
  book.state.SelectedUnit = kFirstDistrictOffice;
  book.state.LoadedUnit = kFirstDistrictOffice;
  BenchHost host(book, beeper);

  // The sources in consolidation order: the central apparatus (written by the
  // command), then every other file the command reads.
  std::vector<fs::path> files;
  {
    auto image = std::make_unique<TervaloImage>();
    std::vector<int> positions = {1, 2, 3, 4};
    for (int p = 18; p <= 82; ++p) positions.push_back(p);
    for (int p = 83; p <= 102; ++p) positions.push_back(p);
    for (const int p : positions) {
      const fs::path file = host.DataFile(p);
      files.push_back(file);
      if (p == 1) continue;
      FillReport(*image, static_cast<std::uint32_t>(p));
      if (!image->WriteFile(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
      }
    }
  }

  std::vector<double> readTimes, consolidationTimes, writeTimes;
  std::vector<std::byte> buffer(TervaloImage::kBytes);
  std::size_t bytesRead = 0;
  for (int run = 0; run < runs; ++run) {
    // The command once, untimed, so that the central apparatus's file exists.
    if (run == 0) RunConsolidation(kCountryConsolidation, book, host, log, beeper, boxes);

    const auto readStart = Clock::now();
    bytesRead = 0;
    for (const fs::path& file : files) bytesRead += wb::ReadFileStart(file, buffer).value_or(0);
    readTimes.push_back(Milliseconds(Clock::now() - readStart));

    const auto start = Clock::now();
    RunConsolidation(kCountryConsolidation, book, host, log, beeper, boxes);
    consolidationTimes.push_back(Milliseconds(Clock::now() - start));

    const auto writeStart = Clock::now();
    if (!book.images().SourceImage.WriteFile(folder / "write-probe.stat")) std::fprintf(stderr, "write failed\n");
    writeTimes.push_back(Milliseconds(Clock::now() - writeStart));
  }
  fs::remove(folder / "write-probe.stat");

  const double read = Median(readTimes);
  const double consolidation = Median(consolidationTimes);
  const double write = Median(writeTimes);
  std::printf("folder: %s\n", folder.c_str());
  std::printf("files: %zu, %zu bytes read\n", files.size(), bytesRead);
  std::printf("runs: %d (medians)\n", runs);
  std::printf("plain read:                 %9.2f ms\n", read);
  std::printf("country consolidation, all: %9.2f ms\n", consolidation);
  std::printf("ratio:                      %9.2f\n", consolidation / read);
  std::printf("one synced data-file write: %9.2f ms (the command makes 3)\n", write);
  std::printf("beeps: %d, error window lines: %zu\n", beeper.count, log.Lines().size());

  if (ownFolder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  return 0;
}
