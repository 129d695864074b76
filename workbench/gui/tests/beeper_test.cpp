// The beeper on a real sound server: a PulseAudio server of the test's own with a null
// sink, whose monitor the test records and reads the tones from.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/pulse_peer.h"
#include "testing/temp_folder.h"
#include "workbench/gui/message_boxes.h"

namespace wb::gui {
namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;
using testing_peers::Describe;
using testing_peers::Heard;
using testing_peers::MonitorRecorder;
using testing_peers::PeerProcess;
using testing_peers::PulseAudioPeer;
using testing_peers::TonesIn;

// Sets an environment variable, or removes it with nullopt, for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(BeeperTest, EachBeepSoundsOnTheServerAsAToneOfItsPitchAndLengthOneAfterTheOther) {
  TempFolder folder;
  // The clients' cookie in the test's folder, not the home folder.
  const ScopedVariable cookie("PULSE_COOKIE", (folder / "cookie").string());
  PulseAudioPeer server(folder.path());
  MonitorRecorder recorder(server);
  std::this_thread::sleep_for(100ms);  // silence first

  std::atomic<int> bells = 0;
  QtBeeper beeper(server.Server(), [&] { ++bells; });
  beeper.Beep(300, 300);
  beeper.Beep(800, 100);
  beeper.Beep(700, 200);
  beeper.Beep(700, 200);
  ASSERT_TRUE(beeper.WaitUntilQuiet(20s));
  std::this_thread::sleep_for(200ms);  // what the sink still plays
  const std::vector<std::int16_t> recording = recorder.Stop();

  const std::vector<Heard> tones = TonesIn(recording);
  ASSERT_EQ(tones.size(), 4u) << Describe(tones) << server.Log();
  const Heard expected[] = {{300, 300}, {800, 100}, {700, 200}, {700, 200}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(tones[i].frequencyHz, expected[i].frequencyHz, expected[i].frequencyHz * 0.01) << Describe(tones);
    EXPECT_NEAR(tones[i].durationMs, expected[i].durationMs, 10) << Describe(tones);
    // Heard apart: the pause after the one before.
    if (i > 0) {
      EXPECT_GE(tones[i].startMs - tones[i - 1].startMs - tones[i - 1].durationMs, ToneSamples::kPauseMs - 10)
          << Describe(tones);
    }
  }
  EXPECT_EQ(bells, 0);
}

TEST(BeeperTest, AServerThatWentAndCameBackIsFoundAgain) {
  TempFolder folder;
  const ScopedVariable cookie("PULSE_COOKIE", (folder / "cookie").string());
  auto server = std::make_unique<PulseAudioPeer>(folder.path());
  const std::string address = server->Server();
  std::atomic<int> bells = 0;
  QtBeeper beeper(address, [&] { ++bells; });
  beeper.Beep(800, 100);
  ASSERT_TRUE(beeper.WaitUntilQuiet(20s));
  EXPECT_EQ(bells, 0);

  server.reset();
  beeper.Beep(800, 100);
  ASSERT_TRUE(beeper.WaitUntilQuiet(20s));
  EXPECT_EQ(bells, 1);

  server = std::make_unique<PulseAudioPeer>(folder.path());
  ASSERT_EQ(server->Server(), address);
  MonitorRecorder recorder(*server);
  beeper.Beep(500, 500);
  ASSERT_TRUE(beeper.WaitUntilQuiet(20s));
  std::this_thread::sleep_for(200ms);
  const std::vector<Heard> tones = TonesIn(recorder.Stop());
  ASSERT_EQ(tones.size(), 1u) << Describe(tones);
  EXPECT_NEAR(tones[0].frequencyHz, 500, 5);
  EXPECT_NEAR(tones[0].durationMs, 500, 10);
  EXPECT_EQ(bells, 1);
}

TEST(BeeperTest, WithoutAServerEachBeepRingsTheBellOnce) {
  TempFolder folder;
  std::atomic<int> bells = 0;
  QtBeeper beeper("unix:" + (folder / "no-server").string(), [&] { ++bells; });
  beeper.Beep(300, 300);
  beeper.Beep(700, 200);
  beeper.Beep(700, 200);
  ASSERT_TRUE(beeper.WaitUntilQuiet(5s));
  EXPECT_EQ(bells, 3);
}

TEST(BeeperTest, AMissingDesktopServerIsNotStartedAndTheBellRingsInstead) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "run");
  const ScopedVariable runtime("XDG_RUNTIME_DIR", (folder / "run").string());
  const ScopedVariable home("HOME", folder.path().string());
  const ScopedVariable config("XDG_CONFIG_HOME", (folder / "config").string());
  const ScopedVariable server("PULSE_SERVER", std::nullopt);
  const ScopedVariable display("DISPLAY", std::nullopt);
  std::atomic<int> bells = 0;
  {
    QtBeeper beeper({}, [&] { ++bells; });
    beeper.Beep(300, 300);
    beeper.Beep(800, 100);
    ASSERT_TRUE(beeper.WaitUntilQuiet(5s));
  }
  EXPECT_EQ(bells, 2);
  // No server was spawned into the runtime folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "run" / "pulse" / "native"));
}

TEST(BeeperTest, TheBellIsRungOnTheApplicationsThread) {
  TempFolder folder;
  QtBeeper beeper("unix:" + (folder / "no-server").string());
  beeper.Beep(300, 300);
  ASSERT_TRUE(beeper.WaitUntilQuiet(5s));
  QCoreApplication::processEvents();  // QApplication::beep, of which nothing is seen offscreen
}

// A sound server that takes connections and never answers.
class SilentServer {
 public:
  explicit SilentServer(const std::filesystem::path& socket) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (fd_ < 0 || path.size() >= sizeof address.sun_path) throw std::runtime_error("no socket for " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0)
      throw std::runtime_error("cannot listen on " + path);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

// A program that beeps and ends at once, as the programs end after their last beep:
// the server has played the whole tone before the process is gone.
TEST(BeeperTest, TheEndOfTheProgramWaitsUntilTheLastBeepHasSoundedWhole) {
  TempFolder folder;
  const std::string cookie = (folder / "cookie").string();
  const ScopedVariable cookieVariable("PULSE_COOKIE", cookie);
  PulseAudioPeer server(folder.path());
  MonitorRecorder recorder(server);
  PeerProcess program;
  program.Start({WORKBENCH_BEEP_THEN_EXIT, server.Server(), "300", "300"}, folder / "program.out",
                {{"QT_QPA_PLATFORM", "offscreen"}, {"PULSE_COOKIE", cookie}});
  EXPECT_EQ(program.Wait(), 255) << program.Log();

  const std::vector<Heard> tones = testing_peers::TonesOnceQuiet(recorder, 20s);
  ASSERT_EQ(tones.size(), 1u) << Describe(tones) << server.Log() << program.Log();
  EXPECT_NEAR(tones[0].frequencyHz, 300, 3) << Describe(tones);
  EXPECT_NEAR(tones[0].durationMs, 300, 10) << Describe(tones);
}

// A server that never answers: at the end, the beeps it did not take by their time
// are given up, each with the bell.
TEST(BeeperTest, AtTheEndTheBellRingsForEachBeepAServerThatDoesNotAnswerDidNotTakeInTime) {
  TempFolder folder;
  const SilentServer silent(folder / "silent");
  std::atomic<int> bells = 0;
  QtBeeper beeper("unix:" + (folder / "silent").string(), [&] { ++bells; });
  beeper.Beep(300, 300);
  beeper.Beep(700, 200);
  beeper.Beep(800, 100);
  EXPECT_FALSE(beeper.Finish());
  EXPECT_EQ(bells, 3);
}

// Without a server the bell's event is on its way to the window's thread, which is
// busy ending the program: the end rings it itself.
TEST(BeeperTest, AtTheEndTheBellsNotYetRungAreRung) {
  TempFolder folder;
  QCoreApplication::processEvents();  // what the tests before left to ring
  ASSERT_EQ(QtBeeper::BellsOwed(), 0);
  QtBeeper beeper("unix:" + (folder / "no-server").string());
  beeper.Beep(300, 300);
  ASSERT_TRUE(beeper.WaitUntilQuiet(5s));
  EXPECT_EQ(QtBeeper::BellsOwed(), 1);
  EXPECT_TRUE(beeper.Finish());
  EXPECT_EQ(QtBeeper::BellsOwed(), 0);
}

}  // namespace
}  // namespace wb::gui
