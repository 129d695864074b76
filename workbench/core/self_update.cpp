/*
 * Runs a program's self-update: it reads and checks the [update] settings, compares the local and
 * offered sizes, downloads the offered file and its signature through HttpTransport, checks it
 * with SignatureCheck, and swaps it in for the program file. UpdateHost is driven along the way:
 * Lock before the download, then Unlock (through giveUp) or Withdraw (on cancel) when the update
 * stops, or StartProgram and Terminate once the new build is in place. Each exit after the
 * download file is created removes it unless ReplaceProgram has already renamed it over the
 * program file.
 */
#include "workbench/core/self_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "workbench/system/file_io.h"

namespace wb {
namespace {

// The callers pass errno, or a copy of it taken before another system call could change it.
std::string SystemError(const std::string& what, int code) { return what + ": " + std::strerror(code); }

// Removes a file; a missing one is no failure.
bool RemoveFile(const std::filesystem::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

}  // namespace

std::optional<UpdateSettings> ReadUpdateSettings(const Settings& settings) {
  UpdateSettings update;
  update.url = settings.Get("update", "url", "");
  const std::filesystem::path key = settings.Get("update", "public_key", "");
  const std::filesystem::path ca = settings.Get("update", "ca_file", "");
  // Only https: the size, the file and its signature all come over verified TLS.
  constexpr std::string_view kScheme = "https://";
  if (update.url.size() <= kScheme.size() || key.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(update.url[i]))) != kScheme[i]) return std::nullopt;
  // An unusable name still returns settings, with the reason in unusable for the caller. When both
  // names are unusable, the ca_file text is the one kept, because it is assigned last.
  for (const auto& [name, value] : {std::pair{"public_key", &key}, std::pair{"ca_file", &ca}})
    if (!IsUsableFileName(value->native())) update.unusable = UnusableFileNameText(std::string("[update] ") + name);
  // Relative names hang off the settings file's folder: "keys/pub.pem" beside /opt/app/wb.ini
  // becomes /opt/app/keys/pub.pem.
  const std::filesystem::path base = settings.path().parent_path();
  const auto resolve = [&](const std::filesystem::path& file) { return file.is_absolute() ? file : base / file; };
  update.publicKeyFile = resolve(key);
  if (!ca.empty()) update.caFile = resolve(ca);
  return update;
}

// Whole seconds are shown as seconds: 10000 ms gives "10 s", and 2500 ms gives "2500 ms".
std::string UpdateOptions::SizeRequestGivenUp(const std::string& reason) const {
  const std::int64_t ms = sizeRequest.totalTimeout.count();
  const std::string limit = ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
  return "the size request had no answer in " + limit + " and was given up: " + reason;
}

// A file of 4,294,967,306 bytes reports 10, since only the low 32 bits are kept.
std::uint32_t ProgramFileSize(const std::filesystem::path& file) {
  const std::optional<std::uint64_t> size = PlainFileSize(file);
  if (!size) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(*size & 0xFFFFFFFFu);
}

// Local 1000 and remote 400 give a ratio of 2.5, and the sizes differ, so true. Local 1300 and
// remote 400 give 3.25, so false. Local 0 and remote 500 give 0, so true.
bool SizesCallForUpdate(std::uint32_t localSize, std::int64_t remoteSize) {
  const double local = static_cast<double>(localSize);
  const double remote = static_cast<double>(remoteSize);
  // A remote size of 0 gives an infinite ratio (or NaN beside a local 0, which the
  // equality stops); -1 gives a negative ratio.
  if (local / remote > 3.0) return false;
  if (local == remote) return false;
  return true;
}

// The order keeps the program name on a whole build. Permissions and sync come before any rename,
// the previous copy is removed first because link fails on an existing name, and rename replaces
// the name in one step.
bool ReplaceProgram(const UpdateFiles& files, std::string& error) {
  const std::filesystem::path program = files.folder / files.program;
  const std::filesystem::path download = files.folder / files.download;
  const std::filesystem::path previous = files.folder / files.previous;

  struct stat status {};
  if (::stat(program.c_str(), &status) != 0) {
    error = SystemError("proqram faylı " + program.string() + " oxuna bilmədi", errno);
    return false;
  }
  // Only the permission bits are copied onto the download, which was created 0600: a 0755 program
  // gives a 0755 download.
  if (::chmod(download.c_str(), status.st_mode & 0777) != 0) {
    error = SystemError("yüklənmiş versiyaya icra icazəsi verilə bilmədi", errno);
    return false;
  }
  if (!SyncFile(download)) {
    error = SystemError("yüklənmiş versiya diskə yazıla bilmədi", errno);
    return false;
  }
  if (!RemoveFile(previous)) {
    error = SystemError("əvvəlki " + files.previous + " silinə bilmədi", errno);
    return false;
  }
  // The hard link keeps the running build reachable under files.previous after the rename takes
  // the program name.
  if (::link(program.c_str(), previous.c_str()) != 0) {
    error = SystemError("işləyən versiya " + files.previous + " kimi saxlanıla bilmədi", errno);
    return false;
  }
  if (::rename(download.c_str(), program.c_str()) != 0) {
    // errno is saved here because RemoveFile below may change it.
    const int code = errno;
    RemoveFile(previous);  // the program file is still the running build
    error = SystemError("yüklənmiş versiya proqramın yerinə qoyula bilmədi", code);
    return false;
  }
  // The folder is synced so that the new link and the rename reach the disk.
  SyncFolder(files.folder);
  return true;
}

UpdateResult RunSelfUpdate(const std::string& url, const UpdateFiles& files, HttpTransport& http,
                           const SignatureCheck& signatures, UpdateHost& host, const UpdateOptions& options) {
  // The size request; any failure ends the check without a word.
  const HeadResult head = http.Head(url, options.sizeRequest);
  // A cancel here comes before Lock, so there is no window to withdraw from.
  if (head.cancelled) return {UpdateOutcome::Cancelled, {}};
  // Only a time-out leaves a notice; any other failure of the size request ends silently.
  if (!head.ok) return {UpdateOutcome::NoAnswer, {}, head.timedOut ? options.SizeRequestGivenUp(head.error) : ""};
  const std::uint32_t localSize = ProgramFileSize(files.folder / files.program);
  if (!SizesCallForUpdate(localSize, head.contentLength)) return {UpdateOutcome::UpToDate, {}};

  const std::filesystem::path download = files.folder / files.download;
  // Any earlier previous build is removed before the lock, and the result is not looked at.
  RemoveFile(files.folder / files.previous);
  host.Lock();
  // Every failure after Lock that still has a window to restore goes through here, so Unlock runs
  // exactly once.
  const auto giveUp = [&](UpdateOutcome outcome, std::string error) {
    host.Unlock();
    return UpdateResult{outcome, std::move(error)};
  };
  // No download that is not put in place stays beside the program.
  const auto dropDownload = [&](std::string error) {
    RemoveFile(download);
    return giveUp(UpdateOutcome::NotReplaced, std::move(error));
  };
  // A cancel withdraws instead of unlocking: no message and no error text.
  const auto cancelled = [&] {
    RemoveFile(download);
    host.Withdraw();
    return UpdateResult{UpdateOutcome::Cancelled, {}};
  };

  // A fresh file only the program's user may read: whatever had the name goes first,
  // so a link planted there cannot redirect the download.
  RemoveFile(download);
  WritableFile file;
  // The file is created with mode 0600; ReplaceProgram later gives it the program's permissions.
  if (!file.Create(download, 0600))
    return giveUp(UpdateOutcome::NotReplaced, SystemError(download.string() + " faylı yaradıla bilmədi", errno));

  std::string writeError;
  // The sink records its own write error, so the cause is not lost behind the transport's generic
  // failure.
  const BodySink sink = [&](std::string_view piece) {
    if (file.Write(piece)) return true;
    writeError = SystemError(download.string() + " faylı yazıla bilmədi", errno);
    return false;
  };
  TransferProgress progress;
  progress.begin = [&](std::int64_t expected) { host.WorkBegin(expected); };
  progress.work = [&](std::int64_t soFar) { host.Work(soFar); };
  const GetResult got = http.Get(url, sink, progress, options.download);
  // The file is closed before the result is looked at, so the handle is released on every path. A
  // close failure is reported only when the transfer itself succeeded.
  const bool closed = file.Close();

  if (got.cancelled) return cancelled();
  if (!got.ok) return dropDownload(writeError.empty() ? got.error : writeError);
  if (!closed) return dropDownload(SystemError(download.string() + " faylı yazıla bilmədi", errno));
  struct stat status {};
  const std::int64_t downloaded = ::stat(download.c_str(), &status) == 0 ? std::int64_t{status.st_size} : -1;
  // A size mismatch drops the download with an empty error, so nothing is shown to the user.
  if (options.compareDownloadedSize && downloaded != head.contentLength) return dropDownload({});

  // Nothing downloaded runs unless its signature holds.
  std::string signature;
  const BodySink keep = [&](std::string_view piece) {
    signature.append(piece);
    return true;
  };
  // The signature is fetched under options.signature limits, 4096 bytes by default, with no
  // progress callbacks.
  const GetResult signatureGot = http.Get(url + std::string(kSignatureSuffix), keep, {}, options.signature);
  if (signatureGot.cancelled) return cancelled();
  std::string rejected;
  if (!signatureGot.ok) {
    rejected = "Yeniləmənin imzası alına bilmədi: " + signatureGot.error;
  } else if (std::string why; !signatures.VerifyFile(download, signature, why)) {
    rejected = "Yeniləmə rədd edildi: " + why;
  }
  if (!rejected.empty()) return dropDownload(rejected);

  // When the replacement fails, the program file is unchanged and the download is deleted.
  if (std::string why; !ReplaceProgram(files, why)) return dropDownload("Yeniləmə quraşdırılmadı: " + why);
  // Here the download already is the program file, so there is nothing to drop; only the window is
  // unlocked.
  if (!host.StartProgram(files.folder / files.program))
    return giveUp(UpdateOutcome::ReplacedNotStarted,
                  "Yenilənmiş proqram başladıla bilmədi; o, növbəti başlanğıcdan işləyəcək.");
  // The window stays locked; the program ends through Terminate.
  host.Terminate();
  return {UpdateOutcome::Replaced, {}};
}

}  // namespace wb
