// The update check at the first activation beside a start without one, in both
// programs: the window's longest stall in the 2 s after its first paint on the X
// server (Xvfb, 1920x1080, the xcb platform, as the users' desktops run it), with an
// update location set that answers (an HTTPS server on loopback offering a build of
// the program's own size, so that the check asks for the size and ends) and without
// one.
//
//   update_stall_bench [tmpfs-base] [unused] [runs]
//
// tervalo and brannoc are the real programs, each one's file copied alone into each
// of two working folders with the files of 88 units (tervalo's for the current
// period, brannoc's the units its country consolidation reads); one of the folders
// holds the settings file that names the update location. The two are started alternately, pair
// by pair (each pair in the other order than the one before), each with the start-up
// test's probe loaded into it, which keeps a timer due every 10 ms on the window's
// thread from the end of the first paint on and ends the program 2 s later with the
// longest time between two of the timer's turns.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/tervalo/bench_form.h"
#include "bench/tervalo/probed_start.h"
#include "bench/support/bench_display.h"
#include "complaints/model/data_files.h"
#include "complaints/model/state.h"
#include "complaints/model/units.h"
#include "testing/peers.h"

namespace {

// One program as the benchmark starts it.
struct Program {
  const char* name;
  std::filesystem::path file;
  const char* settings;  // its settings file's name
  std::function<void(const std::filesystem::path& folder)> writeUnits;
};

// The longest stall of the window of the program in folder, in ms; its memory map
// when the probe ended it goes to maps.
double LongestStall(const Program& p, const std::filesystem::path& folder, const std::filesystem::path& maps,
                    const bench::VirtualDisplay& display) {
  const std::filesystem::path figure = folder / "stall.txt";
  std::filesystem::remove(figure);
  const std::filesystem::path program = folder / p.file.filename();
  bench_start::RunProbed(program, display,
                         {"WORKBENCH_PROBE_AT=stalls", "WORKBENCH_PROBE_STALL=" + figure.string(),
                          "WORKBENCH_IDLE_MAPS=" + maps.string()});
  std::ifstream in(figure);
  double ms = -1;
  if (!(in >> ms)) std::fprintf(stderr, "%s: no stall was measured\n", program.c_str());
  return ms;
}

// tervalo's units' files of today's period.
void WriteTervaloUnits(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  for (int unit = 1; unit <= 88; ++unit)
    tervalo::bench_form::WriteUnit(folder, unit, tervalo::bench_form::Figures::Scattered, false, today.tm_mon + 1);
}

// brannoc's: the 88 units its country consolidation reads, scattered figures.
void WriteBrannocUnits(const std::filesystem::path& folder) {
  auto image = std::make_unique<brannoc::BrannocImage>();
  for (int p = 2; p <= 102; ++p) {
    if (p > 70 && p < 83) continue;
    const std::string key(brannoc::ConsolidationUnitList().at(static_cast<std::size_t>(p)).key);
    const std::filesystem::path file = folder / (key + std::string(brannoc::kDataFileSuffix));
    std::uint32_t x = static_cast<std::uint32_t>(p) * 2654435761u + 1;
    image->ZeroAll();
    for (std::size_t i = 0; i < brannoc::BrannocImage::kElements; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      if (x % 8 == 0) (*image)[i] = static_cast<std::int32_t>(x % 50 + 1);
    }
    if (!image->WriteFile(file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  }
}

// The program's file alone, then its units' files.
std::filesystem::path WorkingFolder(const Program& p, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(p.file, folder / p.file.filename());
  p.writeUnits(folder);
  return folder;
}

// The pairs of starts of one program, with and without the update location, and the
// table of their figures.
int Measure(const Program& p, const std::filesystem::path& base, int runs, const bench::VirtualDisplay& display) {
  const std::filesystem::path plain = WorkingFolder(p, base / "plain");
  const std::filesystem::path updating = WorkingFolder(p, base / "updating");

  // The update location offers a build of the program's own size, signed with the
  // organisation's key.
  const testing_peers::PeerFolder peers;
  const std::filesystem::path www = peers / "www";
  std::filesystem::create_directories(www);
  std::filesystem::copy_file(p.file, www / "project1.rar");
  if (testing_peers::RunToEnd({"bash", "-c",
                               "set -e; cd '" + peers.path().string() +
                                   "'; openssl genpkey -algorithm ed25519 -out private.pem; "
                                   "openssl pkey -in private.pem -pubout -out public.pem; "
                                   "openssl pkeyutl -sign -rawin -inkey private.pem -in www/project1.rar "
                                   "-out www/project1.rar.sig"},
                              peers / "keys.log") != 0) {
    std::fprintf(stderr, "the keys could not be made: %s\n", testing_peers::ReadText(peers / "keys.log").c_str());
    return 1;
  }
  const testing_peers::HttpsPeer location(peers / "https", www, peers.certificates() / "server.pem",
                                          peers.certificates() / "server.key");
  testing_fakes::TempFolder::WriteAll(updating / p.settings,
                                      "[update]\nurl = " + location.Url("/project1.rar") +
                                          "\npublic_key = " + (peers / "public.pem").string() +
                                          "\nca_file = " + (peers.certificates() / "ca.pem").string() + "\n");

  const std::filesystem::path plainMaps = base / "maps-plain", updatingMaps = base / "maps-updating";
  std::vector<double> without, with, ratio;
  for (int run = 0; run <= runs; ++run) {
    double a = 0, b = 0;
    if (run % 2 == 0) {
      a = LongestStall(p, plain, plainMaps, display);
      b = LongestStall(p, updating, updatingMaps, display);
    } else {
      b = LongestStall(p, updating, updatingMaps, display);
      a = LongestStall(p, plain, plainMaps, display);
    }
    if (run == 0) continue;  // the first pair warms the caches
    without.push_back(a);
    with.push_back(b);
    ratio.push_back(b / a);
  }
  int asked = 0;
  for (const std::string& request : location.Requests()) asked += request.rfind("HEAD /project1.rar\t", 0) == 0;

  std::printf("%s: the window's longest stall in the 2 s after its first paint on the X server (Xvfb %s, xcb), "
              "a timer due every 10 ms, maximised 1920x1080\n",
              p.name, display.name().c_str());
  bench::PrintHeader("", runs);
  bench::PrintRow("with the update check (ms)", with);
  bench::PrintRow("without an update location (ms)", without);
  bench::PrintRow("ratio, pair by pair", ratio);
  std::printf("  the update location answered %d size requests in %d starts with it\n", asked, runs + 1);
  const std::string withLabel = std::string(p.name) + " with the update check", withoutLabel = std::string(p.name) + " without";
  bench_start::PrintMapped(withLabel.c_str(), "2 s after the first paint", updatingMaps);
  bench_start::PrintMapped(withoutLabel.c_str(), "2 s after the first paint", plainMaps);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::Runs(argc, argv, 21);
  bench::Folder folder(bench::Places(argc, argv)[0].base, "update-stall");
  const bench::VirtualDisplay display;
  const Program programs[] = {{"tervalo", BENCH_PROGRAM, "tervalo.ini", WriteTervaloUnits},
                              {"brannoc", BENCH_BRANNOC, "brannoc.ini", WriteBrannocUnits}};
  int status = 0;
  for (const Program& p : programs) {
    status |= Measure(p, folder.path() / p.name, runs, display);
    std::printf("\n");
  }
  return status;
}
