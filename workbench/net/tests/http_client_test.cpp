// The HTTPS client against an HTTPS server on loopback, and the self-update over it
// with real signatures: certificates and keys are made by the test with openssl.
#include "workbench/net/http_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/peers.h"
#include "testing/temp_folder.h"
#include "workbench/core/self_update.h"
#include "workbench/net/signature.h"

namespace {

using testing_fakes::TempFolder;
using testing_peers::HttpsPeer;
using testing_peers::ReadText;
using wb::net::HttpClient;
using wb::net::HttpOptions;

// The CONNECT proxy of testing/peers/connect_proxy.py.
class ProxyPeer {
 public:
  // Creates the folder first, because the log, the ready file and the output file all go in it.
  // Then it starts the proxy script and takes the port from WaitForPort on the ready file, so the
  // proxy is listening before Address is used.
  explicit ProxyPeer(const std::filesystem::path& folder) : log_(folder / "connects.log") {
    std::filesystem::create_directories(folder);
    const std::filesystem::path ready = folder / "port";
    process_.Start({testing_peers::Python(), (testing_peers::ScriptsFolder() / "connect_proxy.py").string(), "--log",
                    log_.string(), "--ready", ready.string()},
                   folder / "proxy.out");
    port_ = testing_peers::WaitForPort(process_, ready, "the proxy");
  }

  // Host and port with no scheme, the form the proxy test puts in HttpOptions::proxy.
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The first line of every request received so far.
  std::vector<std::string> Requests() const {
    // Rereads the whole log on each call, so a later call also sees tunnels opened since the
    // earlier one; the proxy test compares the counts.
    std::vector<std::string> lines;
    std::istringstream in(ReadText(log_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path log_;
  std::uint16_t port_ = 0;
  testing_peers::PeerProcess process_;
};

// Sets an environment variable for the scope, then restores it.
class ScopedVariable {
 public:
  // Keeping the old value as an optional tells a variable that was unset apart from one set to the
  // empty string, so the destructor can restore either exactly. The name is kept as a pointer, not
  // copied, so it must outlive the object; every caller here passes a literal.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Scopes end in reverse order, so nested objects for one name restore it step by step back to
  // its first value.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Not copyable, so a variable is restored once only.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The same seed always gives the same bytes, so the update (seed 3) and the running program (seed
// 9) are fixed from run to run and differ from each other. Each draw is masked to its low byte.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Runs the command under bash -c with its output in the log. A nonzero exit throws with the log's
// text, so a failing openssl step shows its own message.
void RunCommand(const std::string& command, const std::filesystem::path& log) {
  if (testing_peers::RunToEnd({"bash", "-c", command}, log) != 0)
    throw std::runtime_error("failed: " + command + "\n" + ReadText(log));
}

// Gathers one transfer's body and progress calls. The sink and the progress lambdas capture this,
// so a copy's sink would still write into the original object; each test makes a fresh one per
// transfer instead.
struct Collected {
  std::string body;
  std::vector<std::int64_t> begins, works;
  int ticks = 0;
  // Returning true keeps the transfer going; the failures test swaps in a sink that returns false
  // to make the client refuse the body.
  wb::BodySink sink = [this](std::string_view piece) {
    body.append(piece);
    return true;
  };
  // begin must come before any work report; the tests expect exactly one begin per transfer, with
  // the expected length or -1.
  wb::TransferProgress Progress() {
    wb::TransferProgress progress;
    progress.begin = [this](std::int64_t expected) {
      EXPECT_TRUE(works.empty()) << "the length comes before the body";
      begins.push_back(expected);
    };
    progress.work = [this](std::int64_t soFar) { works.push_back(soFar); };
    progress.tick = [this] { ++ticks; };
    return progress;
  }
};

// The third field is the one the failures test lowers to 1000, which makes the 300000-byte file
// too long.
const wb::TransferLimits kLimits{std::chrono::seconds(10), std::chrono::seconds(10), 0};
// Large enough that the body arrives in several pieces (the first test wants more than one work
// report). The stall tests wait for exactly half, 150000.
constexpr std::size_t kUpdateSize = 300000;

class HttpClientTest : public ::testing::Test {
 protected:
  // One folder, one web root and one server are shared by every test. The files are written before
  // the server starts so it serves them at once.
  static void SetUpTestSuite() {
    temp_ = std::make_unique<testing_peers::PeerFolder>();
    std::filesystem::create_directories(Root());
    update_ = RandomBytes(kUpdateSize, 3);
    TempFolder::WriteAll(Root() / "project1.rar", update_);
    TempFolder::WriteAll(Root() / "empty.bin", "");
    good_ = Start("server");
  }
  // The server is stopped before its folder is removed.
  static void TearDownTestSuite() {
    good_.reset();
    temp_.reset();
  }

  static std::filesystem::path Certificates() { return temp_->certificates(); }
  static std::filesystem::path Root() { return temp_->path() / "www"; }
  // Each server gets its own numbered folder (https1, https2, ...), because the verification test
  // runs three at once. The counter is static, so it keeps counting across tests. Every server
  // serves the same root with the named certificate and key.
  static std::unique_ptr<HttpsPeer> Start(const std::string& certificate) {
    static int serial = 0;
    return std::make_unique<HttpsPeer>(temp_->path() / ("https" + std::to_string(++serial)), Root(),
                                       Certificates() / (certificate + ".pem"), Certificates() / (certificate + ".key"));
  }
  // With the test CA as extra trust the "server" certificate verifies; without it that same server
  // must be refused. User agent and accept are the update's own, which the first test finds in the
  // server log.
  static HttpOptions Options(bool withCa = true) {
    HttpOptions options;
    if (withCa) options.extraCaFile = Certificates() / "ca.pem";
    options.userAgent = std::string(wb::kUpdateUserAgent);
    options.accept = std::string(wb::kUpdateAccept);
    return options;
  }

  static inline std::unique_ptr<testing_peers::PeerFolder> temp_;
  static inline std::unique_ptr<HttpsPeer> good_;
  static inline std::string update_;
};

TEST_F(HttpClientTest, HeadGivesTheLengthAndGetTheBodyWithProgress) {
  HttpClient client(Options());
  // Head goes to the default host, and the Get below to "localhost", so both ways of naming the
  // server must verify.
  const wb::HeadResult head = client.Head(good_->Url("/project1.rar"), kLimits);
  ASSERT_TRUE(head.ok) << head.error << "\n" << good_->Log();
  EXPECT_EQ(head.contentLength, static_cast<std::int64_t>(kUpdateSize));

  Collected got;
  const wb::GetResult result = client.Get(good_->Url("/project1.rar", "localhost"), got.sink, got.Progress(), kLimits);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.bytes, static_cast<std::int64_t>(kUpdateSize));
  EXPECT_TRUE(got.body == update_);
  // Exactly one begin call, carrying the full 300000 before any work report.
  EXPECT_EQ(got.begins, std::vector<std::int64_t>{static_cast<std::int64_t>(kUpdateSize)});
  // The running totals rise and end at the full size.
  ASSERT_GT(got.works.size(), 1u);
  EXPECT_TRUE(std::is_sorted(got.works.begin(), got.works.end()));
  EXPECT_EQ(got.works.back(), static_cast<std::int64_t>(kUpdateSize));
  EXPECT_GT(got.ticks, 0);

  // A redirect is followed; the server sees the update's request headers.
  Collected redirected;
  // Empty progress callbacks are allowed. The redirect's target is the same file, so the body must
  // match the update.
  ASSERT_TRUE(client.Get(good_->Url("/redirect/project1.rar"), redirected.sink, {}, kLimits).ok);
  EXPECT_TRUE(redirected.body == update_);
  // The server logs each request as method, path, user agent and accept, joined by tabs.
  const std::string headers = "\tMozilla/3.0 (compatible; Indy Library)\ttext/html, */*";
  const std::vector<std::string> requests = good_->Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "HEAD /project1.rar" + headers), requests.end());
  EXPECT_NE(std::find(requests.begin(), requests.end(), "GET /project1.rar" + headers), requests.end());
}

TEST_F(HttpClientTest, WithoutALengthHeadGivesMinusOneAndGetStillDelivers) {
  HttpClient client(Options());
  // The nolength path serves the file without a length header.
  const wb::HeadResult head = client.Head(good_->Url("/nolength/project1.rar"), kLimits);
  ASSERT_TRUE(head.ok) << head.error;
  EXPECT_EQ(head.contentLength, -1);

  Collected got;
  ASSERT_TRUE(client.Get(good_->Url("/nolength/project1.rar"), got.sink, got.Progress(), kLimits).ok);
  EXPECT_TRUE(got.body == update_);
  // Begin still comes once, with -1 for an unknown length.
  EXPECT_EQ(got.begins, std::vector<std::int64_t>{-1});

  Collected empty;
  ASSERT_TRUE(client.Get(good_->Url("/empty.bin"), empty.sink, empty.Progress(), kLimits).ok);
  EXPECT_EQ(empty.body, "");
  // An empty file begins with 0, not -1: a known length of zero is told apart from no length.
  EXPECT_EQ(empty.begins, std::vector<std::int64_t>{0});
}

TEST_F(HttpClientTest, FailuresAreReportedAndNoBodyIsTaken) {
  HttpClient client(Options());
  struct Case {
    const char* what;
    std::string url;
    wb::TransferLimits limits;
    bool sinkRefuses;
  };
  const std::string plain = good_->Url("/project1.rar");
  const std::vector<Case> cases = {
      {"missing file", good_->Url("/none.rar"), kLimits, false},
      {"plain http", "http" + plain.substr(5), kLimits, false},
      {"longer than allowed", good_->Url("/project1.rar"), {std::chrono::seconds(10), std::chrono::seconds(10), 1000}, false},
      {"longer than allowed, no length", good_->Url("/nolength/project1.rar"),
       {std::chrono::seconds(10), std::chrono::seconds(10), 1000}, false},
      {"sink refuses", good_->Url("/project1.rar"), kLimits, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Collected got;
    const wb::BodySink refusing = [](std::string_view) { return false; };
    // With the refusing sink nothing is appended to got.body, so the size check below holds
    // trivially for that case.
    const wb::GetResult result = client.Get(c.url, c.sinkRefuses ? refusing : got.sink, {}, c.limits);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // In the cases with a 1000-byte limit, the sink never gets more than the limit, with or
    // without a length header.
    EXPECT_LE(got.body.size(), 1000u);
  }
  EXPECT_FALSE(client.Head(good_->Url("/none.rar"), kLimits).ok);
  EXPECT_FALSE(client.Head("http" + plain.substr(5), kLimits).ok);
  // The client still works after its failures.
  EXPECT_TRUE(client.Head(plain, kLimits).ok);
}

TEST_F(HttpClientTest, ARequestGivenUpEndsSoonThoughTheServerStalls) {
  // The download's own limits: without the cancel each request would wait 500 s.
  const wb::TransferLimits download = wb::UpdateOptions{}.download;
  struct Case {
    const char* what;
    bool head;
    std::string path;
  };
  for (const Case& c : {Case{"a size request never answered", true, "/stall/project1.rar"},
                        Case{"a body stalled half-way", false, "/halfway/project1.rar"}}) {
    SCOPED_TRACE(c.what);
    HttpClient client(Options());
    // The cancel flag is read by the client during the request and set by the user thread.
    std::atomic<bool> cancel{false};
    wb::TransferLimits limits = download;
    limits.cancel = &cancel;
    // Atomic because the progress callback writes it on the request's side while the user thread
    // reads it.
    std::atomic<std::int64_t> received{0};
    Collected got;
    wb::TransferProgress progress;
    progress.work = [&](std::int64_t soFar) { received = soFar; };
    // Gives the request up once the server has it (and, for the body, sent its first half).
    std::chrono::steady_clock::time_point cancelledAt;
    // Polls the server log every 20 ms. The 60 s deadline keeps the thread from waiting forever if
    // the request never shows; cancel is set either way.
    std::thread user([&] {
      const auto reached = [&] {
        const std::vector<std::string> requests = good_->Requests();
        const bool asked = std::any_of(requests.begin(), requests.end(), [&](const std::string& line) {
          // rfind at position 0 is a prefix test. The tab after the path keeps a longer path with
          // the same start from matching.
          return line.rfind((c.head ? "HEAD " : "GET ") + c.path + "\t", 0) == 0;
        });
        // The halfway path sends the first half and stalls, so the total reaches exactly 150000
        // and waits there.
        return asked && (c.head || received == static_cast<std::int64_t>(kUpdateSize / 2));
      };
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!reached() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // cancelledAt is read only after join, which orders the thread's write before that read.
      cancelledAt = std::chrono::steady_clock::now();
      cancel = true;
    });
    bool ok = true, cancelled = false;
    std::string error;
    if (c.head) {
      const wb::HeadResult result = client.Head(good_->Url(c.path), limits);
      ok = result.ok;
      cancelled = result.cancelled;
      error = result.error;
    } else {
      const wb::GetResult result = client.Get(good_->Url(c.path), got.sink, progress, limits);
      ok = result.ok;
      cancelled = result.cancelled;
      error = result.error;
      // The bytes already delivered are counted even though the transfer was cancelled.
      EXPECT_EQ(result.bytes, static_cast<std::int64_t>(kUpdateSize / 2));
    }
    // Taken before join, so the time measured is when the client returned, not when the thread
    // ended.
    const auto ended = std::chrono::steady_clock::now();
    user.join();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(error, "the transfer was cancelled");
    // Far inside the idle limit; on an idle machine it takes about a second.
    EXPECT_LT(ended - cancelledAt, std::chrono::seconds(60));
    // The client works on.
    EXPECT_TRUE(client.Head(good_->Url("/project1.rar"), download).ok);
  }
}

TEST_F(HttpClientTest, ASizeRequestWithNoAnswerIsGivenUpAtItsLimitInAll) {
  // The size request's own limits, its limit in all shortened from 10 s: a location
  // that takes the request and never answers would otherwise hold it for 60 s.
  wb::TransferLimits limits = wb::UpdateOptions{}.sizeRequest;
  ASSERT_EQ(limits.totalTimeout, std::chrono::seconds(10));
  // 300 ms: the stall path never answers, so only the limit in all can end the request.
  limits.totalTimeout = std::chrono::milliseconds(300);
  HttpClient client(Options());
  const wb::HeadResult result = client.Head(good_->Url("/stall/project1.rar"), limits);
  EXPECT_FALSE(result.ok);
  // A time-out is reported as timedOut, not as cancelled. The error starts with libcurl's own
  // time-out message.
  EXPECT_TRUE(result.timedOut);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.error.rfind("Timeout was reached", 0), 0u) << result.error;
  // A request that is answered is no time-out, nor any other failure (under the size
  // request's own limit: a busy machine may take longer than the shortened one).
  const wb::TransferLimits own = wb::UpdateOptions{}.sizeRequest;
  EXPECT_TRUE(client.Head(good_->Url("/project1.rar"), own).ok);
  const wb::HeadResult missing = client.Head(good_->Url("/none.rar"), own);
  EXPECT_FALSE(missing.ok);
  // A 404 answer fails without counting as a time-out.
  EXPECT_FALSE(missing.timedOut);
}

TEST_F(HttpClientTest, OnlyAVerifiedServerIsAsked) {
  // Each of these starts its own server, in its own folder, that serves the same files as good_.
  const auto wrongName = Start("wrongname");
  const auto selfSigned = Start("selfsigned");
  struct Case {
    const char* what;
    const HttpsPeer* peer;
    std::string host;
    bool withCa;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"trusted, by address", good_.get(), "127.0.0.1", true, true},
      {"trusted, by name", good_.get(), "localhost", true, true},
      {"CA not trusted", good_.get(), "127.0.0.1", false, false},
      {"certificate for another name", wrongName.get(), "127.0.0.1", true, false},
      {"self-signed", selfSigned.get(), "localhost", true, false},
  };
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpClient client(Options(c.withCa));
    // Each case gets its own path prefix, so the server logs count only that case's requests.
    const std::string path = "/case" + std::to_string(++serial);
    const wb::HeadResult head = client.Head(c.peer->Url(path + "/project1.rar", c.host), kLimits);
    Collected got;
    const wb::GetResult get = client.Get(c.peer->Url(path + "/project1.rar", c.host), got.sink, {}, kLimits);
    // A trusted server answers 404 to these paths: the request reached it.
    EXPECT_FALSE(head.ok);
    EXPECT_FALSE(get.ok);
    EXPECT_TRUE(got.body.empty());
    const std::vector<std::string> requests = c.peer->Requests();
    const auto reached = std::count_if(requests.begin(), requests.end(),
                                       [&](const std::string& line) { return line.find(path + "/") != std::string::npos; });
    // A trusted server gets both the HEAD and the GET (answered 404); a refused server gets
    // neither, because the connection fails before any request.
    EXPECT_EQ(reached, c.ok ? 2 : 0) << head.error;
    if (!c.ok) {
      // Refused handshakes are reported with errors that mention SSL.
      EXPECT_NE(head.error.find("SSL"), std::string::npos) << head.error;
    }
  }
}

TEST_F(HttpClientTest, WithAProxyEveryRequestGoesThroughItsTunnelAndTheServerIsStillVerified) {
  const ProxyPeer proxy(temp_->path() / "proxy");
  const auto reached = [](const std::string& path) {
    const std::vector<std::string> requests = good_->Requests();
    return std::count_if(requests.begin(), requests.end(),
                         [&](const std::string& line) { return line.find(path) != std::string::npos; });
  };
  const std::string tunnel = "CONNECT " + good_->Url("").substr(8) + " HTTP/1.1";
  // The environment has no say: its no_proxy would send these hosts direct.
  const ScopedVariable noProxy("no_proxy", "127.0.0.1,localhost");

  HttpOptions options = Options();
  options.proxy = proxy.Address();
  HttpClient client(options);
  const wb::HeadResult head = client.Head(good_->Url("/project1.rar"), kLimits);
  ASSERT_TRUE(head.ok) << head.error;
  EXPECT_EQ(head.contentLength, static_cast<std::int64_t>(kUpdateSize));
  Collected got;
  ASSERT_TRUE(client.Get(good_->Url("/project1.rar"), got.sink, {}, kLimits).ok);
  EXPECT_TRUE(got.body == update_);
  std::vector<std::string> tunnels = proxy.Requests();
  ASSERT_FALSE(tunnels.empty());
  // Every tunnel goes to the server's exact host and port; no request goes to the proxy in plain
  // form.
  for (const std::string& line : tunnels) EXPECT_EQ(line, tunnel);

  // Through the tunnel the server's certificate is verified as without a proxy.
  HttpOptions untrusting = Options(/*withCa=*/false);
  untrusting.proxy = proxy.Address();
  // Through the proxy without the CA, the tunnel opens (the proxy count grows) but the server's
  // certificate is refused, so the server never logs the path.
  const wb::HeadResult refused = HttpClient(untrusting).Head(good_->Url("/proxy/untrusted.rar"), kLimits);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("SSL"), std::string::npos) << refused.error;
  EXPECT_EQ(reached("/proxy/untrusted.rar"), 0);
  EXPECT_GT(proxy.Requests().size(), tunnels.size());

  // A proxy that does not answer fails the request; nothing goes direct.
  HttpOptions deadProxy = Options();
  // A free loopback port that nobody listens on stands for a proxy that does not answer.
  deadProxy.proxy = "127.0.0.1:" + std::to_string(testing_peers::FreeLoopbackPort());
  EXPECT_FALSE(HttpClient(deadProxy).Head(good_->Url("/proxy/dead.rar"), kLimits).ok);
  EXPECT_EQ(reached("/proxy/dead.rar"), 0);

  // Without a proxy the environment's is not used either.
  const ScopedVariable httpsProxy("https_proxy", deadProxy.proxy);
  const ScopedVariable noNoProxy("no_proxy", "");
  // With https_proxy pointing at the dead proxy and no_proxy empty, this request would fail if the
  // client read the environment; it must succeed.
  EXPECT_TRUE(HttpClient(Options()).Head(good_->Url("/project1.rar"), kLimits).ok);
}

// ---- The self-update over HTTPS with a real signature ----

class RecordingHost : public wb::UpdateHost {
 public:
  void Lock() override { events.push_back("lock"); }
  void Unlock() override { events.push_back("unlock"); }
  void Withdraw() override { events.push_back("withdraw"); }
  void WorkBegin(std::int64_t expected) override { events.push_back("begin " + std::to_string(expected)); }
  void Work(std::int64_t soFar) override {
    lastWork = soFar;
    if (onWork) onWork(soFar);
  }
  std::function<void(std::int64_t)> onWork;
  bool StartProgram(const std::filesystem::path& program) override {
    events.push_back("start " + program.filename().string());
    startedBytes = ReadText(program);
    return true;
  }
  void Terminate() override { events.push_back("terminate"); }
  std::vector<std::string> events;
  std::int64_t lastWork = 0;
  std::string startedBytes;
};

TEST_F(HttpClientTest, SelfUpdateInstallsOnlyABuildSignedByTheOrganisation) {
  const std::filesystem::path keys = temp_->path() / "keys";
  std::filesystem::create_directories(keys);
  const std::string k = keys.string();
  // Makes an ed25519 key pair and a second, unrelated private key.
  RunCommand("cd '" + k + "' && openssl genpkey -algorithm ed25519 -out private.pem && openssl pkey -in private.pem -pubout -out public.pem"
      " && openssl genpkey -algorithm ed25519 -out other.pem",
      keys / "keys.log");
  std::string error;
  const auto key = wb::net::PublicKey::FromPemFile(keys / "public.pem", error);
  ASSERT_TRUE(key) << error;

  struct Case {
    const char* what;
    const char* signingKey;
    bool installed;
  };
  // The foreign key runs first. The second case signs again and overwrites the signature file, so
  // each run verifies only its own case's signature.
  for (const Case c : {Case{"signed by another key", "other.pem", false}, Case{"signed by the organisation", "private.pem", true}}) {
    SCOPED_TRACE(c.what);
    // Signs the raw bytes of the served update and puts the signature on the server beside it, as
    // project1.rar.sig.
    RunCommand("openssl pkeyutl -sign -rawin -inkey '" + k + "/" + c.signingKey + "' -in '" + (Root() / "project1.rar").string() +
            "' -out '" + (Root() / "project1.rar.sig").string() + "'",
        keys / "sign.log");
    TempFolder program;
    const std::string running = RandomBytes(200000, 9);
    TempFolder::WriteAll(program / "tervalo", running);
    ::chmod((program / "tervalo").c_str(), 0755);
    // The program folder, the running program's name and the name of the temporary download.
    const wb::UpdateFiles files{program.path(), "tervalo", "Project1.tmp"};

    HttpClient client(Options());
    RecordingHost host;
    const wb::UpdateResult result = wb::RunSelfUpdate(good_->Url("/project1.rar"), files, client, *key, host);

    if (c.installed) {
      EXPECT_EQ(result.outcome, wb::UpdateOutcome::Replaced) << result.error;
      // The full expected length is announced before the new program is started.
      EXPECT_EQ(host.events, (std::vector<std::string>{"lock", "begin 300000", "start tervalo", "terminate"}));
      EXPECT_TRUE(host.startedBytes == update_);
      // The running program is kept as old.bak, and the new one keeps mode 0755.
      EXPECT_TRUE(TempFolder::ReadAll(program / "old.bak") == running);
      struct stat status {};
      ASSERT_EQ(::stat((program / "tervalo").c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 0777, 0755u);
    } else {
      EXPECT_EQ(result.outcome, wb::UpdateOutcome::NotReplaced);
      // The check expects this text for a signature failure.
      EXPECT_NE(result.error.find("imza"), std::string::npos) << result.error;
      // A refused signature unlocks and leaves the program unchanged, with no backup.
      EXPECT_EQ(host.events, (std::vector<std::string>{"lock", "begin 300000", "unlock"}));
      EXPECT_TRUE(TempFolder::ReadAll(program / "tervalo") == running);
      EXPECT_FALSE(std::filesystem::exists(program / "old.bak"));
    }
    EXPECT_EQ(host.lastWork, static_cast<std::int64_t>(kUpdateSize));
    // In both cases the whole download was reported and the temporary file removed.
    EXPECT_FALSE(std::filesystem::exists(program / "Project1.tmp"));
  }
}

TEST_F(HttpClientTest, ADownloadCutOffOrGivenUpHalfWayLeavesNoPartialFile) {
  struct Case {
    const char* what;
    std::string path;
    bool cancel;
    wb::UpdateOutcome outcome;
    std::vector<std::string> events;
  };
  // Both paths announce the full length, then deliver only half.
  const std::string begin = "begin " + std::to_string(kUpdateSize);
  const std::vector<Case> cases = {
      {"the connection ends half-way", "/truncated/project1.rar", false, wb::UpdateOutcome::NotReplaced,
       {"lock", begin, "unlock"}},
      {"given up while the body stalls half-way", "/halfway/project1.rar", true, wb::UpdateOutcome::Cancelled,
       {"lock", begin, "withdraw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder program;
    const std::string running = RandomBytes(200000, 9);
    TempFolder::WriteAll(program / "tervalo", running);
    const wb::UpdateFiles files{program.path(), "tervalo", "Project1.tmp"};
    HttpClient client(Options());
    RecordingHost host;
    std::atomic<bool> cancel{false};
    wb::UpdateOptions options;
    options.download.cancel = &cancel;
    // The half that arrived is on disk when the request is given up.
    bool halfOnDisk = false;
    // Only in the cancel case, at exactly half: first it records that the temporary file really
    // holds those 150000 bytes, then it gives the download up.
    host.onWork = [&](std::int64_t soFar) {
      if (!c.cancel || soFar != static_cast<std::int64_t>(kUpdateSize / 2)) return;
      halfOnDisk = std::filesystem::file_size(program / "Project1.tmp") == kUpdateSize / 2;
      cancel = true;
    };
    // Fails with "not asked" if it is ever called. Neither download completes, so the outcome
    // comes from the download alone.
    class NeverAsked : public wb::SignatureCheck {
      bool VerifyFile(const std::filesystem::path&, std::string_view, std::string& error) const override {
        error = "not asked";
        return false;
      }
    } signatures;
    const wb::UpdateResult result = wb::RunSelfUpdate(good_->Url(c.path), files, client, signatures, host, options);

    EXPECT_EQ(result.outcome, c.outcome) << result.error;
    // A connection cut short ends with unlock; a cancelled one ends with withdraw.
    EXPECT_EQ(host.events, c.events);
    EXPECT_EQ(host.lastWork, static_cast<std::int64_t>(kUpdateSize / 2));
    EXPECT_EQ(halfOnDisk, c.cancel);
    EXPECT_TRUE(TempFolder::ReadAll(program / "tervalo") == running);
    // The running program is untouched and the partial download is deleted in both cases.
    EXPECT_FALSE(std::filesystem::exists(program / "Project1.tmp"));
  }
}

}  // namespace
