// The self-update procedure in a program folder of its own, with a scripted HTTP
// client, a signature check that trusts one signature and a window that records.
#include "workbench/core/self_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;
using wb::UpdateOutcome;

// The download and the signature addresses are also the keys of ScriptedHttp::bodies and of the
// expected request lists. The signature address is the download address with ".sig" appended.
const std::string kUrl = "https://updates.example.org/project1.rar";
const std::string kSignatureUrl = kUrl + ".sig";

// Answers as scripted and records the requests.
class ScriptedHttp : public wb::HttpTransport {
 public:
  // When false, Head reports a failed connection and a length of -1.
  bool headOk = true;
  // The length Head reports on success. -1 means that no length is announced.
  std::int64_t announced = -1;
  std::map<std::string, std::string> bodies;  // url -> body; a missing url fails
  // When non-empty, a GET of kUrl delivers these bytes instead of the scripted body. It announces
  // -1 to progress.begin and then reports a partial transfer.
  std::string failAfter;                       // GET of kUrl delivers these bytes, then fails
  // Compared with the request text, such as "GET " + url. A match returns the cancelled result for
  // that request.
  std::string cancelAt;                        // this request is given up (half-way through a body)
  bool headTimesOut = false;                   // the HEAD has no answer within its time
  std::vector<std::string> requests;
  // The tests expect 10 s for the HEAD and a zero duration, meaning no overall limit, for each
  // GET.
  std::vector<std::chrono::milliseconds> totalTimeouts;  // of each request

  // The request is recorded before any branch, so a cancelled or timed-out HEAD still appears in
  // requests and totalTimeouts. Cancellation is tested first, so it wins if both are scripted.
  wb::HeadResult Head(const std::string& url, const wb::TransferLimits& limits) override {
    requests.push_back("HEAD " + url);
    totalTimeouts.push_back(limits.totalTimeout);
    if (requests.back() == cancelAt) return {false, -1, "the transfer was cancelled", true};
    if (headTimesOut) return {false, -1, "Timeout was reached", false, true};
    return {headOk, announced, headOk ? "" : "Couldn't connect to server"};
  }
  // On cancellation, the sink gets half the body and the byte count says so, which leaves a
  // partial download for the procedure to remove. Otherwise the body goes out in 1000-byte pieces,
  // and progress.work gets the running total after each piece. For the 4500-byte offer the pieces
  // are 1000, 1000, 1000, 1000 and 500, so the last work value is 4500. A sink that returns false
  // stops the transfer.
  wb::GetResult Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress& progress,
                    const wb::TransferLimits& limits) override {
    requests.push_back("GET " + url);
    totalTimeouts.push_back(limits.totalTimeout);
    if (requests.back() == cancelAt) {
      // operator[] is used here, so cancelling a request for an unscripted address inserts an
      // empty body and hands the sink nothing.
      const std::string& body = bodies[url];
      sink(std::string_view(body).substr(0, body.size() / 2));
      return {false, static_cast<std::int64_t>(body.size() / 2), "the transfer was cancelled", true};
    }
    // failAfter affects only the program download; the signature GET still uses its scripted body.
    const bool failing = url == kUrl && !failAfter.empty();
    const auto found = bodies.find(url);
    if (!failing && found == bodies.end()) return {false, 0, "The requested URL returned error: 404"};
    const std::string& body = failing ? failAfter : found->second;
    // A failing download announces -1, so the host is told of no expected size for it.
    if (progress.begin) progress.begin(failing ? -1 : static_cast<std::int64_t>(body.size()));
    std::int64_t bytes = 0;
    for (std::size_t at = 0; at < body.size(); at += 1000) {
      const std::string_view piece = std::string_view(body).substr(at, 1000);
      if (!sink(piece)) return {false, bytes, "Failed writing received data"};
      bytes += static_cast<std::int64_t>(piece.size());
      if (progress.work) progress.work(bytes);
    }
    if (failing) return {false, bytes, "Transferred a partial file"};
    return {true, bytes, {}};
  }
};

// Trusts the signature "good" for whatever file it is given.
class FakeSignatures : public wb::SignatureCheck {
 public:
  // Reads the file from disk at check time, so tests can compare the bytes actually verified with
  // the offer. Only the signature "good" passes; any other fills error, which the procedure puts
  // into its refusal text.
  bool VerifyFile(const std::filesystem::path& file, std::string_view signature, std::string& error) const override {
    checkedBytes = TempFolder::ReadAll(file);
    if (signature == "good") return true;
    error = "imza fayla uyğun gəlmir";
    return false;
  }
  mutable std::string checkedBytes;
};

// Records host calls in order as strings. Progress values go to a separate list, so the event list
// does not depend on how many pieces a download has.
class RecordingHost : public wb::UpdateHost {
 public:
  void Lock() override { events.push_back("lock"); }
  void Unlock() override { events.push_back("unlock"); }
  void Withdraw() override { events.push_back("withdraw"); }
  void WorkBegin(std::int64_t expected) override { events.push_back("begin " + std::to_string(expected)); }
  void Work(std::int64_t soFar) override { works.push_back(soFar); }
  // Setting startSucceeds to false leads the procedure to the ReplacedNotStarted outcome.
  bool StartProgram(const std::filesystem::path& program) override {
    events.push_back("start " + program.string());
    return startSucceeds;
  }
  void Terminate() override { events.push_back("terminate"); }
  std::vector<std::string> events;
  std::vector<std::int64_t> works;
  bool startSucceeds = true;
};

class SelfUpdateTest : public ::testing::Test {
 protected:
  // Writes the 9000-byte running build with mode 0750, which the success test expects the new
  // build to take over. It then announces the offer's exact 4500 bytes and scripts a good
  // signature. 9000 / 4500 = 2, which is under the limit of three times, so by default the update
  // downloads.
  SelfUpdateTest() {
    TempFolder::WriteAll(Program(), running);
    ::chmod(Program().c_str(), 0750);
    http.announced = static_cast<std::int64_t>(offered.size());
    http.bodies[kUrl] = offered;
    http.bodies[kSignatureUrl] = "good";
  }
  std::filesystem::path Program() const { return dir / "tervalo"; }
  std::filesystem::path Download() const { return dir / "Project1.tmp"; }
  // This name is not part of UpdateFiles. The success test shows that the procedure keeps the
  // running build under it.
  std::filesystem::path Previous() const { return dir / "old.bak"; }
  // Every call in a test shares the same http, host and signature fakes, so tests that loop clear
  // the recorded lists before each call.
  wb::UpdateResult Update(const wb::UpdateOptions& options = {}) {
    return wb::RunSelfUpdate(kUrl, files, http, signatures, host, options);
  }
  // The program folder as it was before the update: the running build alone.
  void ExpectUntouched() const {
    EXPECT_TRUE(TempFolder::ReadAll(Program()) == running);
    EXPECT_FALSE(std::filesystem::exists(Download()));
  }

  TempFolder dir;
  const std::string running = std::string(9000, 'r');
  const std::string offered = std::string(4500, 'n');
  // The folder, the program file name and the download file name, in that order; they match
  // Program() and Download().
  const wb::UpdateFiles files{dir.path(), "tervalo", "Project1.tmp"};
  ScriptedHttp http;
  FakeSignatures signatures;
  RecordingHost host;
};

// A download happens only when the sizes differ and the local size is at most three times the
// remote one. An unannounced size (-1) always downloads. The unreadable-size marker 0xFFFFFFFF is
// compared like any other size: 1431655765 × 3 = 4294967295 exactly, so that offer is fetched,
// while 1000000 gives a ratio of about 4295 and is not.
TEST(SelfUpdateSizes, OnlyADifferentFileNotAThirdOfTheProgramIsFetched) {
  struct Case {
    std::uint32_t local;
    std::int64_t remote;
    bool fetched;
  };
  const Case cases[] = {
      {9'000'000, 2'000'000, false},     // ratio 4.5
      {9'000'000, 3'000'000, true},      // ratio exactly 3
      {3'000'000, 999'999, false},       // just above 3
      {3'000'000, 3'000'000, false},     // equal
      {3'000'000, 5'000'000, true},      // larger
      {3'000'000, 0, false},             // infinite ratio
      {0, 0, false},                     // equal
      {3'000'000, -1, true},             // no length announced
      {0xFFFFFFFFu, 1'000'000, false},   // own file unreadable
      {0xFFFFFFFFu, 1'431'655'765, true},  // ... unless the offer is above a third of it
  };
  for (const Case& c : cases) EXPECT_EQ(wb::SizesCallForUpdate(c.local, c.remote), c.fetched) << c.local << " " << c.remote;
}

// The all-ones size is given both for a missing file and for a path that is a folder.
TEST_F(SelfUpdateTest, ProgramFileSizeReadsTheFileOrGivesAllOnes) {
  EXPECT_EQ(wb::ProgramFileSize(Program()), 9000u);
  EXPECT_EQ(wb::ProgramFileSize(dir / "Tervalo.exe"), 0xFFFFFFFFu);
  EXPECT_EQ(wb::ProgramFileSize(dir.path()), 0xFFFFFFFFu);
}

// An existing old.bak is overwritten with the running build. No unlock follows the start, because
// the host is told to terminate. The signature is fetched only after the download completes.
TEST_F(SelfUpdateTest, ASignedNewBuildTakesThePlaceOfTheProgramAndStarts) {
  TempFolder::WriteAll(Previous(), "an earlier build");
  const wb::UpdateResult result = Update();

  EXPECT_EQ(result.outcome, UpdateOutcome::Replaced);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(host.events, (std::vector<std::string>{"lock", "begin 4500", "start " + Program().string(), "terminate"}));
  EXPECT_EQ(host.works.back(), 4500);
  EXPECT_EQ(http.requests, (std::vector<std::string>{"HEAD " + kUrl, "GET " + kUrl, "GET " + kSignatureUrl}));
  // Only the size request has a limit in all; the download keeps its own time-outs.
  EXPECT_EQ(http.totalTimeouts, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(10), {}, {}}));
  // The verified bytes equal the whole offer, so the check ran on the complete download.
  EXPECT_TRUE(signatures.checkedBytes == offered);
  EXPECT_TRUE(TempFolder::ReadAll(Program()) == offered);
  EXPECT_TRUE(TempFolder::ReadAll(Previous()) == running);
  EXPECT_FALSE(std::filesystem::exists(Download()));
  // The new build gets the running program's mode, 0750, not whatever mode a freshly written file
  // would have.
  struct stat status {};
  ASSERT_EQ(::stat(Program().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0750u);  // the program file's permissions
}

// In every case the procedure stops after the HEAD, without locking the window. 2999 fails because
// 9000 / 2999 ≈ 3.001, which is above three. Only the timeout case produces a notice, which names
// the 10 s limit and the transport's message.
TEST_F(SelfUpdateTest, NoAnswerOrNoNewSizeTouchesNothing) {
  struct Case {
    const char* what;
    bool headOk;
    std::int64_t announced;
    UpdateOutcome outcome;
    bool timesOut = false;
    std::string notice = {};  // for standard error
  };
  for (const Case& c : {Case{"the size request fails", false, 4500, UpdateOutcome::NoAnswer},
                        Case{"the size request has no answer in its time", false, 4500, UpdateOutcome::NoAnswer, true,
                             "the size request had no answer in 10 s and was given up: Timeout was reached"},
                        Case{"the same size", true, 9000, UpdateOutcome::UpToDate},
                        Case{"the program more than three times as large", true, 2999, UpdateOutcome::UpToDate},
                        Case{"an empty offer", true, 0, UpdateOutcome::UpToDate}}) {
    SCOPED_TRACE(c.what);
    // old.bak is written again for each case and must still exist afterwards. The outcomes here
    // leave it alone, unlike an unused download, where it is removed before the GET.
    TempFolder::WriteAll(Previous(), "an earlier build");
    http.requests.clear();
    http.totalTimeouts.clear();
    host.events.clear();
    http.headOk = c.headOk;
    http.headTimesOut = c.timesOut;
    http.announced = c.announced;
    const wb::UpdateResult result = Update();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error, "");  // silent
    EXPECT_EQ(result.notice, c.notice);
    // The size request holds the start: it has 10 s in all.
    EXPECT_EQ(http.totalTimeouts, std::vector<std::chrono::milliseconds>{std::chrono::seconds(10)});
    EXPECT_EQ(http.requests, std::vector<std::string>{"HEAD " + kUrl});
    EXPECT_TRUE(host.events.empty());
    ExpectUntouched();
    EXPECT_TRUE(std::filesystem::exists(Previous()));
  }
}

// In each case the file is fetched but not installed, and the run begins with lock and ends with
// unlock. A length of -1 or 4600 against 4500 received bytes is refused silently. A partial
// transfer, a forged signature or a missing signature gives an error.
TEST_F(SelfUpdateTest, ADownloadThatIsNotUsedUnlocksTheWindowAndLeavesTheProgram) {
  struct Case {
    const char* what;
    std::int64_t announced;
    std::string failAfter, signature;
    std::string errorPart;
  };
  const std::vector<Case> cases = {
      {"no length announced", -1, "", "good", ""},
      {"another length announced", 4600, "", "good", ""},
      {"the download fails", 4500, std::string(2500, 'p'), "good", "partial"},
      {"the signature does not hold", 4500, "", "forged", "Yeniləmə rədd edildi: imza fayla uyğun gəlmir"},
      {"no signature offered", 4500, "", "", "Yeniləmənin imzası alına bilmədi: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder::WriteAll(Previous(), "an earlier build");
    // Removed so that each case starts without a leftover download, and the final check reflects
    // this case alone.
    std::filesystem::remove(Download());
    host.events.clear();
    http.requests.clear();
    http.announced = c.announced;
    http.failAfter = c.failAfter;
    // Erasing the entry makes the signature GET fail with the scripted 404 message.
    if (c.signature.empty())
      http.bodies.erase(kSignatureUrl);
    else
      http.bodies[kSignatureUrl] = c.signature;

    const wb::UpdateResult result = Update();
    EXPECT_EQ(result.outcome, UpdateOutcome::NotReplaced);
    if (c.errorPart.empty()) {
      EXPECT_EQ(result.error, "");
    } else {
      EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
    ASSERT_GE(host.events.size(), 2u);
    EXPECT_EQ(host.events.front(), "lock");
    EXPECT_EQ(host.events.back(), "unlock");
    EXPECT_TRUE(TempFolder::ReadAll(Program()) == running);
    EXPECT_FALSE(std::filesystem::exists(Previous()));  // removed before the download
    EXPECT_FALSE(std::filesystem::exists(Download()));  // neither partial nor refused
  }
}

// Cancelling the HEAD locks nothing. Cancelling the download gives lock then withdraw with no
// begin, because the cancelled Get returns before progress.begin. Cancelling the signature follows
// a complete download, so "begin 4500" comes before the withdraw. The half-written download never
// remains.
TEST_F(SelfUpdateTest, ARequestGivenUpEndsTheUpdateSilentlyAndLeavesNoDownload) {
  struct Case {
    const char* what;
    std::string cancelAt;
    std::vector<std::string> requests, events;
  };
  const std::vector<Case> cases = {
      {"the size request", "HEAD " + kUrl, {"HEAD " + kUrl}, {}},
      {"the download half-way", "GET " + kUrl, {"HEAD " + kUrl, "GET " + kUrl}, {"lock", "withdraw"}},
      {"the signature", "GET " + kSignatureUrl,
       {"HEAD " + kUrl, "GET " + kUrl, "GET " + kSignatureUrl}, {"lock", "begin 4500", "withdraw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    http.requests.clear();
    host.events.clear();
    http.cancelAt = c.cancelAt;
    const wb::UpdateResult result = Update();
    EXPECT_EQ(result.outcome, UpdateOutcome::Cancelled);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(http.requests, c.requests);
    EXPECT_EQ(host.events, c.events);  // no unlock: nothing is told to a user who leaves
    ExpectUntouched();
  }
}

// With the size comparison off, the unannounced length that would otherwise refuse the download no
// longer matters, and the signature alone decides between NotReplaced and Replaced.
TEST_F(SelfUpdateTest, ASizeOnlyCheckKeepsTheSignatureGate) {
  wb::UpdateOptions options;
  options.compareDownloadedSize = false;
  http.announced = -1;
  http.bodies[kSignatureUrl] = "forged";
  EXPECT_EQ(Update(options).outcome, UpdateOutcome::NotReplaced);
  ExpectUntouched();

  http.bodies[kSignatureUrl] = "good";
  EXPECT_EQ(Update(options).outcome, UpdateOutcome::Replaced);
  EXPECT_TRUE(TempFolder::ReadAll(Program()) == offered);
}

// The error carries the installation-failure prefix, the window is unlocked, and the folder's
// content survives.
TEST_F(SelfUpdateTest, AFailedSwapLeavesTheRunningProgramInPlace) {
  // "old.bak" is a folder with content: it cannot be removed, so the running build
  // cannot be kept under that name and nothing is swapped.
  std::filesystem::create_directories(Previous() / "inside");
  const wb::UpdateResult result = Update();
  EXPECT_EQ(result.outcome, UpdateOutcome::NotReplaced);
  EXPECT_NE(result.error.find("Yeniləmə quraşdırılmadı: "), std::string::npos) << result.error;
  EXPECT_EQ(host.events.back(), "unlock");
  ExpectUntouched();
  EXPECT_TRUE(std::filesystem::is_directory(Previous() / "inside"));
}

// The download file is created after the lock and before any GET. A non-empty folder at its path
// makes that fail, so the only request is the HEAD and the events are just lock and unlock.
TEST_F(SelfUpdateTest, ADownloadThatCannotBeCreatedUnlocksTheWindow) {
  std::filesystem::create_directories(Download() / "inside");
  const wb::UpdateResult result = Update();
  EXPECT_EQ(result.outcome, UpdateOutcome::NotReplaced);
  EXPECT_NE(result.error.find("faylı yaradıla bilmədi"), std::string::npos) << result.error;
  EXPECT_EQ(host.events, (std::vector<std::string>{"lock", "unlock"}));
  EXPECT_EQ(http.requests, std::vector<std::string>{"HEAD " + kUrl});
  EXPECT_TRUE(TempFolder::ReadAll(Program()) == running);
}

// The new build stays in place and the running one stays in old.bak. The window is unlocked
// because the process goes on running.
TEST_F(SelfUpdateTest, ANewBuildThatDoesNotStartStaysForTheNextStart) {
  host.startSucceeds = false;
  const wb::UpdateResult result = Update();
  EXPECT_EQ(result.outcome, UpdateOutcome::ReplacedNotStarted);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(host.events.back(), "unlock");
  EXPECT_TRUE(TempFolder::ReadAll(Program()) == offered);
  EXPECT_TRUE(TempFolder::ReadAll(Previous()) == running);
}

// A configuration needs an [update] section with an https url, matched in any case, and a
// non-empty public_key; ca_file is optional.
TEST(SelfUpdateSettings, AnHttpsAddressAndAKeyAreNeeded) {
  struct Case {
    const char* text;
    bool configured;
  };
  const Case cases[] = {
      {"[update]\nurl = https://u.example.org/project1.rar\npublic_key = keys/update.pem\nca_file = ca.pem\n", true},
      {"[update]\nurl = HTTPS://u.example.org/project1.rar\npublic_key = /etc/update.pem\n", true},
      {"[update]\nurl = http://u.example.org/project1.rar\npublic_key = update.pem\n", false},
      {"[update]\nurl = https://u.example.org/project1.rar\npublic_key =\n", false},
      {"[update]\nurl =\npublic_key = update.pem\n", false},
      {"[share]\nurl = https://u.example.org/project1.rar\npublic_key = update.pem\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::ReadUpdateSettings(wb::Settings::Parse(c.text)).has_value(), c.configured) << c.text;

  TempFolder dir;
  TempFolder::WriteAll(dir / "tervalo.ini",
                       "[update]\nurl = https://u.example.org/project1.rar\npublic_key = keys/update.pem\nca_file = /etc/ca.pem\n");
  const auto update = wb::ReadUpdateSettings(wb::Settings::Load(dir / "tervalo.ini"));
  ASSERT_TRUE(update);
  EXPECT_EQ(update->url, "https://u.example.org/project1.rar");
  // A relative public_key loaded from a file is joined to that file's folder, while an absolute
  // ca_file is kept as written.
  EXPECT_EQ(update->publicKeyFile, dir.path() / "keys/update.pem");
  EXPECT_EQ(update->caFile, std::filesystem::path("/etc/ca.pem"));
  // An empty ca_file still counts as configured and gives an empty path.
  const auto noCa = wb::ReadUpdateSettings(wb::Settings::Parse("[update]\nurl = https://a.b/c\npublic_key = k.pem\nca_file =\n"));
  ASSERT_TRUE(noCa);
  EXPECT_TRUE(noCa->caFile.empty());
}

}  // namespace
