#pragma once
// A program's self-update from an HTTPS address. The size of the program file
// offered there is asked for (HEAD); when it differs from the size of the program's
// own file and that file is not more than three times as large, the offered file is
// downloaded beside the program, its detached signature (the same address followed
// by ".sig") is checked against the organisation's public key, and only then is it
// put in place of the program file, whose previous build stays as "old.bak"; the
// new build is started and the program ends. No Qt here: the HTTP client, the
// signature check and the window are seams.
//
// Settings ([update] in the program's settings file):
//   url         the https address of the update file
//   public_key  PEM file of the Ed25519 public key the update is signed with
//   ca_file     PEM file of CA certificates trusted besides the system's (optional)
// File names are relative to the settings file's folder.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/core/settings.h"

namespace wb {

// The request headers of the update's HTTP requests.
inline constexpr std::string_view kUpdateAccept = "text/html, */*";
inline constexpr std::string_view kUpdateUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
// The previous build of the program after an update, beside the program.
inline constexpr std::string_view kPreviousProgramFile = "old.bak";
// The update file's detached signature lies at its address followed by this.
inline constexpr std::string_view kSignatureSuffix = ".sig";

// ---- The HTTP client as the update uses it ----
// The requests block; the programs run them under their freeze guard
// (workbench/core/transfer_guard.h), which keeps the window alive meanwhile.

struct TransferLimits {
  std::chrono::milliseconds connectTimeout{30'000};
  std::chrono::milliseconds idleTimeout{60'000};  // no byte for this long ends the transfer
  std::int64_t maxBytes = 0;                       // a longer body ends the transfer; 0: no limit
  // A transfer not ended this long after it began is given up, whatever it has had
  // meanwhile; 0: no such limit.
  std::chrono::milliseconds totalTimeout{0};
  // Set (from any thread) to give the transfer up: it ends within about a second,
  // cancelled. Null: the transfer runs to its end.
  const std::atomic<bool>* cancel = nullptr;
};

struct TransferProgress {
  std::function<void(std::int64_t expected)> begin;  // before the body: its announced length, -1 when none
  std::function<void(std::int64_t soFar)> work;      // after each piece of the body: the bytes so far
  std::function<void()> tick;                         // now and then while the transfer runs or waits
};

struct HeadResult {
  bool ok = false;
  std::int64_t contentLength = -1;  // -1 when the response gave none
  std::string error;
  bool cancelled = false;  // given up through TransferLimits::cancel
  bool timedOut = false;   // given up at one of the TransferLimits' time-outs
};

struct GetResult {
  bool ok = false;
  std::int64_t bytes = 0;  // body bytes handed to the sink
  std::string error;
  bool cancelled = false;  // given up through TransferLimits::cancel
};

// Takes the body piece by piece; false ends the transfer with an error.
using BodySink = std::function<bool(std::string_view piece)>;

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // A HEAD request; any failure (no connection, TLS, time-out, HTTP error status) is !ok.
  // A request given up through limits.cancel is !ok and cancelled.
  virtual HeadResult Head(const std::string& url, const TransferLimits& limits) = 0;
  // A GET request whose body goes to sink.
  virtual GetResult Get(const std::string& url, const BodySink& sink, const TransferProgress& progress,
                        const TransferLimits& limits) = 0;
};

// ---- The signature check ----

class SignatureCheck {
 public:
  virtual ~SignatureCheck() = default;
  // True when signature is a valid signature of the file's bytes by the trusted key;
  // otherwise false with the reason in error.
  virtual bool VerifyFile(const std::filesystem::path& file, std::string_view signature,
                          std::string& error) const = 0;
};

// ---- Settings ----

struct UpdateSettings {
  std::string url;
  std::filesystem::path publicKeyFile;
  std::filesystem::path caFile;  // empty: none
  // Why no check can run although the section names an address and a key: a file
  // name that holds a NUL or another control character (IsUsableFileName); empty
  // when the names are usable.
  std::string unusable = {};
};

// The [update] section; nothing when url or public_key is missing or empty, or the
// address is not https (then no update check runs).
std::optional<UpdateSettings> ReadUpdateSettings(const Settings& settings);

// ---- The procedure ----

struct UpdateFiles {
  std::filesystem::path folder;  // the program's folder
  std::string program;           // the program file's name there
  std::string download;          // the download's name there
  std::string previous{kPreviousProgramFile};
};

// What the update asks of the window.
class UpdateHost {
 public:
  virtual ~UpdateHost() = default;
  // The download begins: the window's commands are locked and the progress is shown.
  virtual void Lock() = 0;
  // No new build: the progress is hidden, the user is told to go on with the
  // program as it is and the commands are enabled again.
  virtual void Unlock() = 0;
  // The window is closing and the update was given up: the progress is hidden and
  // the commands are enabled again, without a word.
  virtual void Withdraw() = 0;
  virtual void WorkBegin(std::int64_t expected) = 0;  // -1: length unknown
  virtual void Work(std::int64_t soFar) = 0;
  // Starts the program file as a process of its own; false when it did not start.
  virtual bool StartProgram(const std::filesystem::path& program) = 0;
  // Ends the program through the normal end of its message loop.
  virtual void Terminate() = 0;
};

enum class UpdateOutcome {
  NoAnswer,            // the size request failed: nothing was touched
  UpToDate,            // the sizes call for no update: nothing was touched
  NotReplaced,         // a download was made but not put in place; the window was unlocked
  ReplacedNotStarted,  // the new build is in place but did not start; the window was unlocked
  Replaced,            // the new build is in place and started; the program was asked to end
  Cancelled,           // a request was given up as the window closes: nothing of the download is
                       // left, and a locked window was withdrawn from (UpdateHost::Withdraw)
};

struct UpdateResult {
  UpdateOutcome outcome = UpdateOutcome::NoAnswer;
  // A failure for the program's error display (shown after the window was unlocked);
  // empty when there is nothing to show. A failed size request stays silent.
  std::string error;
  // A line for standard error where the check ended without a word to the user but
  // owes a reason: a size request given up for want of an answer. Empty otherwise.
  std::string notice = {};
};

struct UpdateOptions {
  // A download whose size differs from the announced one is not used.
  bool compareDownloadedSize = true;
  // The size request holds the window's start: it is given up after 10 s.
  TransferLimits sizeRequest{std::chrono::milliseconds{30'000}, std::chrono::milliseconds{60'000}, 0,
                             std::chrono::milliseconds{10'000}};
  TransferLimits download{std::chrono::milliseconds{50'000}, std::chrono::milliseconds{500'000},
                          std::int64_t{1} << 30};
  TransferLimits signature{std::chrono::milliseconds{30'000}, std::chrono::milliseconds{60'000}, 4096};

  // The text of UpdateResult::notice for a size request given up after its limit.
  std::string SizeRequestGivenUp(const std::string& reason) const;
};

// The size of the file in bytes, its low 32 bits; 4,294,967,295 when it does not
// open for reading or is not a regular file.
std::uint32_t ProgramFileSize(const std::filesystem::path& file);

// True when the offered file is to be fetched: compared as doubles, local ÷ remote is
// not greater than 3 and the sizes differ. A remote size of -1 (unknown) is fetched,
// one of 0 is not.
bool SizesCallForUpdate(std::uint32_t localSize, std::int64_t remoteSize);

// Puts the downloaded file in place of the program file: the download takes the
// program file's permissions and is synced, the program file gets the second name
// files.previous (a hard link; an earlier one is removed), and the download is
// renamed over the program file in one step, so the program file's name always
// holds a whole build. On failure the program file is as it was and error says why.
bool ReplaceProgram(const UpdateFiles& files, std::string& error);

// The update check, in this order: size request; sizes compared; files.previous
// deleted; the window locked; the download created and fetched with progress; its
// size compared with the announced one; the signature fetched and checked (a
// download that fails it is deleted); the program file replaced; the new build
// started and the program ended. Every way that ends without a started new build
// after the lock unlocks the window first, and leaves no download behind. A request
// given up (HttpTransport's cancelled) ends the update at once, silently.
UpdateResult RunSelfUpdate(const std::string& url, const UpdateFiles& files, HttpTransport& http,
                           const SignatureCheck& signatures, UpdateHost& host, const UpdateOptions& options = {});

}  // namespace wb
