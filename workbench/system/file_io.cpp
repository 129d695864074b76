#include "workbench/system/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "workbench/system/present_memory.h"

namespace wb {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Hands the descriptor over: the object no longer closes it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::byte* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

mode_t NewFileMode(const std::filesystem::path& target) {
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool SyncFolder(const std::filesystem::path& folder) {
  const Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

namespace {

// The folders whose sync the open batches owe, and how deep the batches nest.
struct PendingFolderSyncs {
  int depth = 0;
  std::vector<std::filesystem::path> folders;
};
thread_local PendingFolderSyncs pendingSyncs;

// Syncs folder now, or once at the end of the open batch.
void SyncFolderOfWrite(const std::filesystem::path& folder) {
  if (pendingSyncs.depth == 0) {
    SyncFolder(folder);
    return;
  }
  for (const std::filesystem::path& pending : pendingSyncs.folders)
    if (pending == folder) return;
  pendingSyncs.folders.push_back(folder);
}

}  // namespace

namespace {

// Opens path for reading when it is a plain file. Anything else in its place (a FIFO,
// a folder, a device) does not open: it is opened without waiting (a FIFO would wait
// for a writer, a device for whatever it serves) and closed again, errno then EISDIR
// for a folder and EINVAL for the rest.
Fd OpenPlainFile(const std::filesystem::path& path) {
  int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // Only a plain file under another's lease (a file server's, say) answers that: its
  // open waits, as any open of it does, until the lease is given up.
  if (opened < 0 && errno == EWOULDBLOCK) opened = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  Fd fd(opened);
  if (fd.get() < 0) return Fd(-1);
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return Fd(-1);
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return Fd(-1);
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Fd(-1);
  return fd;
}

// Reads from fd into dest until dest is full, the file ends or a read fails (failed,
// when given, then set); the count read.
std::size_t ReadUpTo(int fd, std::byte* dest, std::size_t size, bool* failed = nullptr) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, dest + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (failed != nullptr) *failed = true;
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

bool FileOpensForReading(const std::filesystem::path& path) { return OpenPlainFile(path).get() >= 0; }

ReadableFile::ReadableFile(const std::filesystem::path& path) {
  Fd fd = OpenPlainFile(path);
  struct stat st{};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || st.st_size < 0) return;
  size_ = static_cast<std::uint64_t>(st.st_size);
  mode_ = st.st_mode;
  fd_ = fd.release();
}

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> ReadableFile::Read(std::span<std::byte> dest) {
  bool failed = false;
  const std::size_t read = ReadUpTo(fd_, dest.data(), dest.size(), &failed);
  if (failed) return std::nullopt;
  return read;
}

bool WritableFile::OpenToAppend(const std::filesystem::path& path) {
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  return fd_ >= 0;
}

bool WritableFile::Create(const std::filesystem::path& path, unsigned permissions) {
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(permissions));
  return fd_ >= 0;
}

bool WritableFile::Write(std::string_view bytes) {
  return WriteAll(fd_, reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
}

bool WritableFile::TruncateTo(std::uint64_t size) { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0; }

bool WritableFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool WritableFile::Close() {
  if (fd_ < 0) return true;
  return ::close(std::exchange(fd_, -1)) == 0;
}

std::optional<std::uint64_t> PlainFileSize(const std::filesystem::path& path) {
  const ReadableFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  return file.Size();
}

bool SyncFile(const std::filesystem::path& path) {
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::optional<std::size_t> ReadFileStart(const std::filesystem::path& path, std::span<std::byte> dest) {
  const Fd fd = OpenPlainFile(path);
  if (fd.get() < 0) return std::nullopt;
  return ReadUpTo(fd.get(), dest.data(), dest.size());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const Fd fd = OpenPlainFile(path);
  if (fd.get() < 0) return std::nullopt;
  std::string bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  bool failed = false;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const std::size_t got = ReadUpTo(fd.get(), reinterpret_cast<std::byte*>(bytes.data() + had), kChunk, &failed);
    bytes.resize(had + got);
    if (failed) return std::nullopt;
    if (got < kChunk) break;
  }
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, int* error) {
  const auto fail = [error] {
    if (error != nullptr) *error = errno;
    return false;
  };
  const std::filesystem::path folder = path.parent_path();
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const mode_t mode = NewFileMode(path);
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return fail();
  const bool written = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes.data(), bytes.size()) &&
                       ::fsync(fd.get()) == 0 && fd.close();
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    fail();
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOfWrite(folder);
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, int* error) {
  return WriteFileAtomically(path, std::as_bytes(std::span(bytes.data(), bytes.size())), error);
}

namespace {

constexpr std::size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

bool IsLetterOrDigit(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// The target of a temporary file's name ".<target>.XXXXXX", or nothing.
std::optional<std::string_view> TempTarget(std::string_view name) {
  if (name.size() < 1 + 1 + 1 + kTempSuffixLength || name.front() != '.') return std::nullopt;
  const std::size_t dot = name.size() - kTempSuffixLength - 1;
  if (name[dot] != '.') return std::nullopt;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (!IsLetterOrDigit(name[i])) return std::nullopt;
  return name.substr(1, dot - 1);
}

}  // namespace

namespace {

// A folder opened for reading its entries and acting on them by name.
class OpenFolder {
 public:
  explicit OpenFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    dir_ = ::fdopendir(fd);
    if (dir_ == nullptr) ::close(fd);
    ::clock_gettime(CLOCK_REALTIME, &now_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() {
    if (dir_ != nullptr) ::closedir(dir_);  // closes its descriptor
  }

  DIR* dir() const { return dir_; }

  // Removes the entry name when it is something the program's own user left: a
  // regular file of that user (the effective user id) last modified more than a
  // minute ago. True when it was removed.
  bool RemoveLeftover(const char* name) const {
    constexpr std::chrono::minutes kMinAge(1);
    const auto nanoseconds = [](const timespec& t) {
      return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const int fd = ::dirfd(dir_);
    struct stat st{};
    if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    // Only the program's own user's: a file of that name another user left in a
    // shared folder is that user's business.
    if (st.st_uid != ::geteuid()) return false;
    // A write under way changes its file from its creation on; a time ahead of the
    // clock counts as recent.
    if (nanoseconds(now_) - nanoseconds(st.st_mtim) <= kMinAge) return false;
    return ::unlinkat(fd, name, 0) == 0;
  }

 private:
  DIR* dir_ = nullptr;
  timespec now_{};
};

}  // namespace

int RemoveAtomicWriteLeftovers(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view target)>& isOwnTarget) {
  const OpenFolder opened(folder);
  if (opened.dir() == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(opened.dir())) {
    const std::optional<std::string_view> target = TempTarget(entry->d_name);
    if (target && isOwnTarget(*target) && opened.RemoveLeftover(entry->d_name)) ++removed;
  }
  return removed;
}

bool RemoveLeftoverFile(const std::filesystem::path& folder, std::string_view name) {
  const OpenFolder opened(folder);
  return opened.dir() != nullptr && opened.RemoveLeftover(std::string(name).c_str());
}

void KeptFile::Reserve(std::size_t bytes) {
  if (capacity_ >= bytes) return;
  bytes_ = TakeBlock(bytes);
  capacity_ = bytes;
  MakePresent(bytes_.get(), capacity_);
  Forget();
}

void KeptFile::Keep(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  Reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
  size_ = bytes.size();
  path_ = path;
}

void KeptFile::Forget() {
  path_.clear();
  size_ = 0;
}

bool KeptFile::Holds(const std::filesystem::path& path) const { return !path_.empty() && path == path_; }

bool KeptFile::HoldsSame(const std::filesystem::path& path, std::span<const std::byte> bytes) const {
  return Holds(path) && bytes.size() == size_ && (size_ == 0 || std::memcmp(bytes.data(), bytes_.get(), size_) == 0);
}

bool KeptFile::ReadInto(const std::filesystem::path& path, std::span<std::byte> dest) const {
  if (!Holds(path)) return false;
  const std::size_t n = std::min(dest.size(), size_);
  if (n > 0) std::memcpy(dest.data(), bytes_.get(), n);
  std::fill(dest.begin() + static_cast<std::ptrdiff_t>(n), dest.end(), std::byte{0});
  return true;
}

FolderSyncBatch::FolderSyncBatch() { ++pendingSyncs.depth; }

FolderSyncBatch::~FolderSyncBatch() {
  if (--pendingSyncs.depth > 0) return;
  std::vector<std::filesystem::path> folders;
  folders.swap(pendingSyncs.folders);
  for (const std::filesystem::path& folder : folders) SyncFolder(folder);
}

bool ReadDataFile(const std::filesystem::path& path, std::span<std::byte> dest) {
  const auto read = ReadFileStart(path, dest);
  const std::size_t reached = read.value_or(0);
  std::fill(dest.begin() + static_cast<std::ptrdiff_t>(reached), dest.end(), std::byte{0});
  return read.has_value();
}

}  // namespace wb
