// A program's transports come with its file: a program file copied alone into an empty
// folder, and one that its self-update replaced by a build whose core interfaces
// differ (transport_probe_other, see CMakeLists.txt), copy onto the share, mail, sound
// a tone and check for updates, against real peers on loopback: smbd, an SMTP server
// with implicit TLS, a PulseAudio server and the HTTPS server offering a signed build.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/peers.h"
#include "testing/pulse_peer.h"
#include "testing/temp_folder.h"
#include "workbench/core/settings.h"
#include "workbench/core/transport_module.h"

namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;

const std::string kShareUser = "Reporter";
const std::string kSharePassword = "T3st$!-pw,#;=x";
const std::string kMailUser = "reports@example.org";
const std::string kMailPassword = "Pa$$!-w0rd,#;=";
const std::string kProgram = "transport_probe";

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// The requests the HTTPS peer received, as "METHOD PATH".
std::vector<std::string> Requests(const testing_peers::HttpsPeer& peer) {
  std::vector<std::string> requests;
  for (const std::string& line : peer.Requests()) requests.push_back(line.substr(0, line.find('\t')));
  return requests;
}

// Waits up to timeout for a process that is this one's child, or was handed to it as
// its subreaper, to end: its exit status, or the negated signal that ended it; nothing
// when it had not ended in time (then it is killed).
std::optional<int> WaitForEnd(pid_t pid, std::chrono::seconds timeout) {
  for (const auto deadline = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(20ms)) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (ended < 0) return std::nullopt;  // not this process's to wait for
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return std::nullopt;
}

struct Case {
  const char* name;
  const char* mode;   // what the program copied alone is started to do
  bool offerOther;    // the update offered is the other build (else the program's own)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CarriedTransports : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "smbd needs root";
  }
};

TEST_P(CarriedTransports, AProgramFileAloneSendsMailsSoundsAndChecksForUpdates) {
  const Case& c = GetParam();
  const std::string first = TempFolder::ReadAll(WORKBENCH_TRANSPORT_PROBE);
  const std::string other = TempFolder::ReadAll(WORKBENCH_TRANSPORT_PROBE_OTHER);
  // The update check tells builds apart by their sizes.
  ASSERT_NE(first.size(), other.size());
  const std::string& offered = c.offerOther ? other : first;

  // The organisation's key, and the build offered, signed with it.
  const testing_peers::PeerFolder peers;
  const std::filesystem::path www = peers / "www";
  std::filesystem::create_directories(www);
  TempFolder::WriteAll(www / kProgram, offered);
  const std::string script = "set -e; cd '" + peers.path().string() +
                             "'\n"
                             "openssl genpkey -algorithm ed25519 -out private.pem\n"
                             "openssl pkey -in private.pem -pubout -out public.pem\n"
                             "openssl pkeyutl -sign -rawin -inkey private.pem -in www/" +
                             kProgram + " -out www/" + kProgram + ".sig\n";
  ASSERT_EQ(testing_peers::RunToEnd({"bash", "-c", script}, peers / "keys.log"), 0)
      << TempFolder::ReadAll(peers / "keys.log");

  const std::filesystem::path certificates = peers.certificates();
  const testing_peers::HttpsPeer https(peers / "https", www, certificates / "server.pem", certificates / "server.key");
  const testing_peers::SmbdPeer smbd(peers / "smbd", kShareUser, kSharePassword);
  const std::filesystem::path arrivals = smbd.ShareFolder("public") / "arrivals";
  std::filesystem::create_directories(arrivals);
  const testing_peers::SmtpPeer smtp(peers / "smtp", certificates / "server.pem", certificates / "server.key",
                                     kMailUser, kMailPassword);
  const testing_peers::PulseAudioPeer pulse(peers / "pulse");
  testing_peers::MonitorRecorder recorder(pulse);

  const std::string report = RandomBytes(200000);
  TempFolder::WriteAll(peers / "report.stat", report);
  const std::filesystem::path settings = peers / "probe.ini";
  TempFolder::WriteAll(settings, "[update]\nurl = " + https.Url("/" + kProgram) + "\npublic_key = " +
                                     (peers / "public.pem").string() + "\nca_file = " +
                                     (certificates / "ca.pem").string() +
                                     "\n[share]\nserver = 127.0.0.1\nport = " + std::to_string(smbd.port()) +
                                     "\npath = /public/arrivals\nuser = " + kShareUser + "\npassword = " +
                                     kSharePassword + "\nfile = " + (peers / "report.stat").string() +
                                     "\nname = report.stat\n[mail]\nserver = 127.0.0.1\nport = " +
                                     std::to_string(smtp.port()) + "\nuser = " + kMailUser + "\npassword = " +
                                     kMailPassword + "\nca_file = " + (certificates / "ca.pem").string() +
                                     "\nto = centre@example.org\n[sound]\nserver = " + pulse.Server() +
                                     "\n[probe]\nupdate_results = " + (peers / "update.txt").string() +
                                     "\nwork_results = " + (peers / "work.txt").string() + "\n");
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The program file alone in an empty folder: no module anywhere near it.
  const TempFolder folder;
  const std::filesystem::path program = folder / kProgram;
  std::filesystem::copy_file(WORKBENCH_TRANSPORT_PROBE, program);
  ASSERT_EQ(Names(folder.path()), std::set<std::string>{kProgram});

  testing_peers::PeerProcess probe;
  probe.Start({program.string(), c.mode, settings.string()}, peers / "probe.out",
              {{"PULSE_COOKIE", (peers / "pulse-cookie").string()}});
  ASSERT_EQ(probe.Wait(), 0) << probe.Log();

  const auto results = [&](const char* file) { return wb::Settings::Load(peers / file); };
  if (std::string(c.mode) == "update") {
    const wb::Settings update = results("update.txt");
    ASSERT_EQ(update.Get("results", "check", ""), "Replaced") << update.Get("results", "check_error", "");
    EXPECT_EQ(update.Get("results", "host", ""), "Lock,Work,StartProgram,Terminate");
    EXPECT_EQ(update.Get("results", "layout", ""), std::to_string(sizeof(wb::TransportModule)));
    // The new build was started, and ends when it has done its work.
    const pid_t started = std::stoi(update.Get("results", "started", "0"));
    ASSERT_GT(started, 0);
    const std::optional<int> ended = WaitForEnd(started, 300s);
    ASSERT_TRUE(ended.has_value()) << "the new build did not end: " << probe.Log();
    EXPECT_EQ(*ended, 0) << probe.Log();
  }
  const wb::Settings work = results("work.txt");
  ASSERT_FALSE(work.Get("results", "layout", "").empty()) << probe.Log();
  // The program that worked is the build offered, which has its own layout.
  const std::size_t layout = std::stoul(work.Get("results", "layout", ""));
  if (c.offerOther)
    EXPECT_GT(layout, sizeof(wb::TransportModule));
  else
    EXPECT_EQ(layout, sizeof(wb::TransportModule));
  EXPECT_TRUE(TempFolder::ReadAll(program) == offered) << "the program file is not the build offered";
  if (c.offerOther) {
    EXPECT_TRUE(TempFolder::ReadAll(folder / "old.bak") == first) << "the previous build was not kept";
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{kProgram, "old.bak"}));
  } else {
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{kProgram});
  }

  // The copy onto the share.
  EXPECT_EQ(work.Get("results", "share", ""), "ok");
  EXPECT_TRUE(TempFolder::ReadAll(arrivals / "report.stat") == report) << "the share did not receive the report";

  // The mail, after a login.
  EXPECT_EQ(work.Get("results", "mail", ""), "ok");
  const std::vector<testing_peers::ReceivedMail> mails = smtp.Messages();
  ASSERT_EQ(mails.size(), 1u) << smtp.Log();
  EXPECT_EQ(mails[0].meta.at("authenticated"), "1");
  EXPECT_EQ(mails[0].meta.at("mechanism"), "LOGIN");
  EXPECT_EQ(mails[0].meta.at("login"), kMailUser);
  EXPECT_EQ(mails[0].meta.at("rcpt_to"), "centre@example.org");
  EXPECT_TRUE(mails[0].attachment == report) << "the attachment differs";

  // The tone, as the sound server played it: 300 ms of 300 Hz. (On a busy machine the
  // server may run short of the stream for a moment and play it in pieces, whose
  // abrupt ends make the pitch read from a piece less exact.)
  EXPECT_EQ(work.Get("results", "tone", ""), "played");
  const std::vector<testing_peers::Heard> tones = testing_peers::TonesOnceQuiet(recorder, 20s);
  ASSERT_FALSE(tones.empty()) << pulse.Log();
  double heardMs = 0;
  for (const testing_peers::Heard& tone : tones) {
    heardMs += tone.durationMs;
    if (tone.durationMs >= 20) {
      EXPECT_NEAR(tone.frequencyHz, 300, 15) << testing_peers::Describe(tones);
    }
  }
  EXPECT_NEAR(heardMs, 300, 15) << testing_peers::Describe(tones);

  // The update check after the work finds the build it runs: nothing is downloaded.
  EXPECT_EQ(work.Get("results", "check", ""), "UpToDate") << work.Get("results", "check_error", "");
  EXPECT_EQ(work.Get("results", "host", ""), "");
  std::vector<std::string> requests{"HEAD /" + kProgram};
  if (c.offerOther)
    requests = {"HEAD /" + kProgram, "GET /" + kProgram, "GET /" + kProgram + ".sig", "HEAD /" + kProgram};
  EXPECT_EQ(Requests(https), requests);
}

INSTANTIATE_TEST_SUITE_P(Programs, CarriedTransports,
                         ::testing::Values(Case{"UpdatedToABuildWithOtherCoreInterfaces", "update", true},
                                           Case{"CopiedAlone", "work", false}),
                         [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
