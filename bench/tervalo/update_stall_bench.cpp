// The update check at the first activation beside a start without one: tervalo's
// window's longest stall in the 2 s after its first paint on the X server (Xvfb,
// 1920x1080, the xcb platform, as the users' desktops run it), with an update location
// set that answers (an HTTPS server on loopback offering a build of the program's own
// size, so that the check asks for the size and ends) and without one.
//
//   update_stall_bench [tmpfs-base] [unused] [runs]
//
// tervalo is the real program, its file copied alone into each of two working folders
// with the files of 88 units for the current period; one of the folders holds the
// settings file that names the update location. The two are started alternately, pair
// by pair (each pair in the other order than the one before), each with the start-up
// test's probe loaded into it, which keeps a timer due every 10 ms on the window's
// thread from the end of the first paint on and ends the program 2 s later with the
// longest time between two of the timer's turns.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/tervalo/bench_form.h"
#include "bench/tervalo/probed_start.h"
#include "bench/support/bench_display.h"
#include "testing/peers.h"

namespace {

using namespace tervalo;

// The longest stall of the window of the program in folder, in ms; its memory map
// when the probe ended it goes to maps.
double LongestStall(const std::filesystem::path& folder, const std::filesystem::path& maps,
                    const bench::VirtualDisplay& display) {
  const std::filesystem::path figure = folder / "stall.txt";
  std::filesystem::remove(figure);
  const std::filesystem::path program = folder / std::filesystem::path(BENCH_PROGRAM).filename();
  bench_start::RunProbed(program, display,
                         {"WORKBENCH_PROBE_AT=stalls", "WORKBENCH_PROBE_STALL=" + figure.string(),
                          "WORKBENCH_IDLE_MAPS=" + maps.string()});
  std::ifstream in(figure);
  double ms = -1;
  if (!(in >> ms)) std::fprintf(stderr, "%s: no stall was measured\n", program.c_str());
  return ms;
}

// The program's file alone, then the units' files of today's period.
std::filesystem::path WorkingFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(BENCH_PROGRAM, folder / std::filesystem::path(BENCH_PROGRAM).filename());
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  for (int unit = 1; unit <= 88; ++unit)
    bench_form::WriteUnit(folder, unit, bench_form::Figures::Scattered, false, today.tm_mon + 1);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::Runs(argc, argv, 21);
  bench::Folder folder(bench::Places(argc, argv)[0].base, "update-stall");
  const bench::VirtualDisplay display;
  const std::filesystem::path plain = WorkingFolder(folder.path() / "plain");
  const std::filesystem::path updating = WorkingFolder(folder.path() / "updating");

  // The update location offers a build of the program's own size, signed with the
  // organisation's key.
  const testing_peers::PeerFolder peers;
  const std::filesystem::path www = peers / "www";
  std::filesystem::create_directories(www);
  std::filesystem::copy_file(BENCH_PROGRAM, www / "project1.rar");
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
  testing_fakes::TempFolder::WriteAll(updating / "tervalo.ini",
                                      "[update]\nurl = " + location.Url("/project1.rar") +
                                          "\npublic_key = " + (peers / "public.pem").string() +
                                          "\nca_file = " + (peers.certificates() / "ca.pem").string() + "\n");

  const std::filesystem::path plainMaps = folder.path() / "maps-plain", updatingMaps = folder.path() / "maps-updating";
  std::vector<double> without, with, ratio;
  for (int run = 0; run <= runs; ++run) {
    double a = 0, b = 0;
    if (run % 2 == 0) {
      a = LongestStall(plain, plainMaps, display);
      b = LongestStall(updating, updatingMaps, display);
    } else {
      b = LongestStall(updating, updatingMaps, display);
      a = LongestStall(plain, plainMaps, display);
    }
    if (run == 0) continue;  // the first pair warms the caches
    without.push_back(a);
    with.push_back(b);
    ratio.push_back(b / a);
  }
  int asked = 0;
  for (const std::string& request : location.Requests()) asked += request.rfind("HEAD /project1.rar\t", 0) == 0;

  std::printf("the window's longest stall in the 2 s after its first paint on the X server (Xvfb %s, xcb), "
              "a timer due every 10 ms, maximised 1920x1080\n",
              display.name().c_str());
  bench::PrintHeader("", runs);
  bench::PrintRow("with the update check (ms)", with);
  bench::PrintRow("without an update location (ms)", without);
  bench::PrintRow("ratio, pair by pair", ratio);
  std::printf("  the update location answered %d size requests in %d starts with it\n", asked, runs + 1);
  bench_start::PrintMapped("tervalo with the update check", "2 s after the first paint", updatingMaps);
  bench_start::PrintMapped("tervalo without", "2 s after the first paint", plainMaps);
  return 0;
}
