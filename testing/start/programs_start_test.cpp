// Each program, started as a user starts it (offscreen, its file alone in a folder of
// its own with no settings file, so that nothing asks for a send, a beep or an update),
// maps none of the transports' libraries, nor the modules it carries, at its first idle
// moment; with an update location, the update check at the first activation maps what
// an HTTPS request needs and nothing of the share's or the sound's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/peers.h"
#include "testing/temp_folder.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" void __asan_init();
#endif

namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;

// What the program is started with preloaded: the probe, after the address
// sanitizer's runtime where the programs are built with it (it must come first).
std::string Preload() {
  std::string preload = WORKBENCH_IDLE_PROBE;
#ifdef __SANITIZE_ADDRESS__
  Dl_info runtime{};
  if (::dladdr(reinterpret_cast<void*>(&__asan_init), &runtime) != 0 && runtime.dli_fname != nullptr)
    preload = std::string(runtime.dli_fname) + ":" + preload;
#endif
  return preload;
}

// Puts the program file into folder as a user's copy: a link, or a copy where the
// folders lie on different file systems (the program takes its folder from its own
// path).
void PutProgramInto(const std::filesystem::path& program, const std::filesystem::path& folder) {
  std::error_code notLinked;
  std::filesystem::create_hard_link(program, folder / program.filename(), notLinked);
  if (notLinked) std::filesystem::copy_file(program, folder / program.filename());
}

TEST(ProgramsStart, NoTransportLibraryIsMappedAtTheFirstIdleMoment) {
  for (const std::filesystem::path program : {WORKBENCH_TERVALO, WORKBENCH_BRANNOC}) {
    SCOPED_TRACE(program.filename().string());
    TempFolder folder;
    PutProgramInto(program, folder.path());

    const std::filesystem::path maps = folder / "maps.txt";
    testing_peers::PeerProcess process;
    process.Start({(folder / program.filename().string()).string()}, folder / "out.txt",
                  {{"QT_QPA_PLATFORM", "offscreen"}, {"LD_PRELOAD", Preload()},
                   {"WORKBENCH_IDLE_MAPS", maps.string()}});
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (process.Running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    process.Stop();
    ASSERT_TRUE(std::filesystem::exists(maps)) << TempFolder::ReadAll(folder / "out.txt");

    const std::string mapped = TempFolder::ReadAll(maps);
    // The window was up: the widgets and the platform plugin are there.
    EXPECT_NE(mapped.find("libQt6Widgets.so"), std::string::npos);
    EXPECT_NE(mapped.find("libqoffscreen.so"), std::string::npos);
    for (const char* library : {"libworkbench_share.so", "libworkbench_mail_update.so", "libworkbench_sound.so",
                                "libsmbclient.so", "libcurl", "libpulse",
                                "libssl.so", "libcrypto.so"})
      EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is mapped";
  }
}

TEST(ProgramsStart, TheUpdateCheckMapsWhatAnHttpsRequestNeedsAndNothingOfTheShareOrTheSound) {
  for (const std::filesystem::path program : {WORKBENCH_TERVALO, WORKBENCH_BRANNOC}) {
    SCOPED_TRACE(program.filename().string());
    TempFolder folder;
    PutProgramInto(program, folder.path());
    ASSERT_EQ(testing_peers::RunToEnd({"bash", "-c",
                                       "set -e; cd '" + folder.path().string() +
                                           "'; openssl genpkey -algorithm ed25519 -out private.pem; "
                                           "openssl pkey -in private.pem -pubout -out public.pem"},
                                      folder / "keys.log"),
              0)
        << TempFolder::ReadAll(folder / "keys.log");
    // The update location takes the connection and says nothing: the program's
    // request comes once the check has loaded what it needs and read the key.
    testing_peers::StalledServer location;
    TempFolder::WriteAll(folder / (program.filename().string() + ".ini"),
                         "[update]\nurl = https://127.0.0.1:" + std::to_string(location.port()) +
                             "/offered.bin\npublic_key = public.pem\n");

    testing_peers::PeerProcess process;
    process.Start({(folder / program.filename()).string()}, folder / "out.txt", {{"QT_QPA_PLATFORM", "offscreen"}});
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    bool asked = false;
    while (!asked && process.Running() && std::chrono::steady_clock::now() < deadline) {
      asked = location.Connections() > 0;
      if (!asked) std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(asked) << TempFolder::ReadAll(folder / "out.txt");
    const std::string mapped = TempFolder::ReadAll("/proc/" + std::to_string(process.pid()) + "/maps");
    process.Stop();

    EXPECT_NE(mapped.find("/memfd:libworkbench_mail_update.so"), std::string::npos);
    EXPECT_NE(mapped.find("/libcurl"), std::string::npos);
    for (const char* library : {"libworkbench_share.so", "libworkbench_sound.so", "libsmbclient", "libsamba",
                                "libndr", "libpulse"})
      EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is mapped";
  }
}

}  // namespace
