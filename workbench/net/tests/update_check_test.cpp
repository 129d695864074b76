// The update check from the settings: the public key the settings name is what
// checks the download, no key means no request, and the seams stand in for both.
#include "workbench/net/update_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;

// The offered build's address; its signature is served at the same address with ".sig" appended.
const std::string kUrl = "https://updates.example.org/program.bin";

// Serves the bodies map as an HTTP transport and records each request as "HEAD url" or "GET url",
// so a test can prove nothing was asked. A HEAD for an address not in the map fails with size -1
// and "404".
class ServedFiles : public wb::HttpTransport {
 public:
  std::map<std::string, std::string> bodies;
  std::vector<std::string> requests;

  wb::HeadResult Head(const std::string& url, const wb::TransferLimits&) override {
    requests.push_back("HEAD " + url);
    if (!bodies.contains(url)) return {false, -1, "404"};
    return {true, static_cast<std::int64_t>(bodies[url].size()), {}};
  }
  wb::GetResult Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress&,
                    const wb::TransferLimits&) override {
    requests.push_back("GET " + url);
    // An address not yet in the map is added with an empty body.
    const std::string& body = bodies[url];
    // A sink that refuses the body turns the GET into a failure with size 0.
    if (!sink(body)) return {false, 0, "refused"};
    return {true, static_cast<std::int64_t>(body.size()), {}};
  }
};

// Records the lock, unlock, withdraw, start and terminate calls in order; progress calls are
// ignored so they never affect the comparison. StartProgram always reports success.
class RecordingHost : public wb::UpdateHost {
 public:
  std::vector<std::string> calls;
  void Lock() override { calls.push_back("Lock"); }
  void Unlock() override { calls.push_back("Unlock"); }
  void Withdraw() override { calls.push_back("Withdraw"); }
  void WorkBegin(std::int64_t) override {}
  void Work(std::int64_t) override {}
  bool StartProgram(const std::filesystem::path&) override {
    calls.push_back("StartProgram");
    return true;
  }
  void Terminate() override { calls.push_back("Terminate"); }
};

// The current program is 900 'o' bytes and the offered build 700 'n' bytes, so reading the program
// afterwards tells which one stands.
class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckTest() {
    TempFolder::WriteAll(dir / "program", std::string(900, 'o'));
    http.bodies[kUrl] = std::string(700, 'n');
    TempFolder::WriteAll(dir / "offered.bin", http.bodies[kUrl]);
    // The organisation's key pair, and the offered build signed with it.
    const std::string script = "set -e; cd '" + dir.path().string() +
                               "'\n"
                               "openssl genpkey -algorithm ed25519 -out private.pem\n"
                               "openssl pkey -in private.pem -pubout -out public.pem\n"
                               "openssl pkeyutl -sign -rawin -inkey private.pem -in offered.bin -out offered.sig\n";
    // Throwing here stops the test and reports the script's log when openssl cannot make the keys
    // or the signature.
    if (testing_peers::RunToEnd({"bash", "-c", script}, dir / "make.log") != 0)
      throw std::runtime_error("making the keys failed: " + testing_peers::ReadText(dir / "make.log"));
    http.bodies[kUrl + ".sig"] = TempFolder::ReadAll(dir / "offered.sig");
  }

  // The key file is taken relative to the test folder, so a missing or wrong name can be tried.
  wb::UpdateSettings Settings(const std::string& keyFile) const { return {kUrl, dir / keyFile, {}}; }

  TempFolder dir;
  const wb::UpdateFiles files{dir.path(), "program", "program.tmp"};
  ServedFiles http;
  RecordingHost host;
  // Receives the reason whenever the check does not run.
  std::string skipped;
};

TEST_F(UpdateCheckTest, TheKeyTheSettingsNameChecksTheBuild) {
  // With no signature check given (nullptr), the check must read public.pem itself to accept the
  // build.
  const auto result = wb::net::RunUpdateCheck(Settings("public.pem"), files, {{}, &http, nullptr}, host, skipped);

  ASSERT_TRUE(result.has_value()) << skipped;
  EXPECT_EQ(result->outcome, wb::UpdateOutcome::Replaced) << result->error;
  EXPECT_EQ(TempFolder::ReadAll(dir / "program"), http.bodies[kUrl]);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Lock", "StartProgram", "Terminate"}));
}

// Runs each transfer on a thread of its own, with the key file in place only
// meanwhile: a key read anywhere else finds none.
class KeyOnlyWhileRunning : public wb::TransferGuard {
 public:
  // Keeps the key at away_ and moves it to key_ only around each transfer, on that transfer's own
  // thread, then moves it back.
  KeyOnlyWhileRunning(std::filesystem::path away, std::filesystem::path key)
      : away_(std::move(away)), key_(std::move(key)) {}
  void Run(const std::function<void()>& transfer) override {
    ++runs;
    std::filesystem::rename(away_, key_);
    std::thread(transfer).join();
    std::filesystem::rename(key_, away_);
  }
  void Post(std::function<void()> work) override { work(); }
  int runs = 0;

 private:
  std::filesystem::path away_, key_;
};

TEST_F(UpdateCheckTest, TheKeyIsReadAndTheBuildCheckedWhereTheRequestsRun) {
  // Moving the key out of place first means it exists only inside the guard's runs.
  std::filesystem::rename(dir / "public.pem", dir / "public.away");
  KeyOnlyWhileRunning guard(dir / "public.away", dir / "public.pem");
  const auto result =
      wb::net::RunUpdateCheck(Settings("public.pem"), files, {{}, &http, nullptr, &guard}, host, skipped);

  ASSERT_TRUE(result.has_value()) << skipped;
  EXPECT_EQ(result->outcome, wb::UpdateOutcome::Replaced) << result->error;
  // The key and the client, the size request, the build and its signature, the check.
  EXPECT_EQ(guard.runs, 5);
}

TEST_F(UpdateCheckTest, ABuildWhoseSignatureFailsTheKeyIsNotInstalled) {
  // 64 bytes that are not a signature of the build, so verification fails.
  http.bodies[kUrl + ".sig"] = std::string(64, 's');
  const auto result = wb::net::RunUpdateCheck(Settings("public.pem"), files, {{}, &http, nullptr}, host, skipped);

  ASSERT_TRUE(result.has_value()) << skipped;
  EXPECT_EQ(result->outcome, wb::UpdateOutcome::NotReplaced);
  EXPECT_EQ(TempFolder::ReadAll(dir / "program"), std::string(900, 'o'));
}

TEST_F(UpdateCheckTest, WithoutAReadableKeyNothingIsAsked) {
  // One name does not exist, and the other exists but holds the build rather than a PEM key; both
  // must stop the check.
  for (const std::string keyFile : {"missing.pem", "offered.bin"}) {
    SCOPED_TRACE(keyFile);
    // The fixture's skipped is shared by both iterations, so an earlier reason must not carry
    // over.
    skipped.clear();
    const auto result = wb::net::RunUpdateCheck(Settings(keyFile), files, {{}, &http, nullptr}, host, skipped);
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(skipped.empty());
  }
  // Checked after the loop, so no request and no host call were made in either case.
  EXPECT_TRUE(http.requests.empty());
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(UpdateCheckTest, AFileNameWithAControlCharacterIsRefusedAndNothingIsAsked) {
  struct Case {
    std::string text, skipped;
  };
  // The first text is given its length, 30, so the NUL inside the key file name stays in the
  // string; the second has a DEL in ca_file.
  const Case cases[] = {
      {"[update]\nurl = " + kUrl + std::string("\npublic_key = public.pem\0.txt\n", 30),
       "[update] public_key ayarındakı fayl adında idarəetmə simvolu var"},
      {"[update]\nurl = " + kUrl + "\npublic_key = public.pem\nca_file = ca\x7F.pem\n",
       "[update] ca_file ayarındakı fayl adında idarəetmə simvolu var"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skipped);
    skipped.clear();
    // The settings still parse; the refusal appears only when the check is run with them.
    const auto update = wb::ReadUpdateSettings(wb::Settings::Parse(c.text));
    ASSERT_TRUE(update.has_value());
    const auto result = wb::net::RunUpdateCheck(*update, files, {{}, &http, nullptr}, host, skipped);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(skipped, c.skipped);
  }
  EXPECT_TRUE(http.requests.empty());
  EXPECT_TRUE(host.calls.empty());
}

// missing.pem would make the check skip, but the given check is used instead of any key file, and
// its error comes through in the result.
TEST_F(UpdateCheckTest, AGivenSignatureCheckStandsInForTheKeyFile) {
  struct TrustNothing : wb::SignatureCheck {
    bool VerifyFile(const std::filesystem::path&, std::string_view, std::string& error) const override {
      error = "not trusted";
      return false;
    }
  } trustNothing;
  const auto result =
      wb::net::RunUpdateCheck(Settings("missing.pem"), files, {{}, &http, &trustNothing}, host, skipped);

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, wb::UpdateOutcome::NotReplaced);
  EXPECT_NE(result->error.find("not trusted"), std::string::npos) << result->error;
}

}  // namespace
