#include "workbench/system/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace wb {
namespace {

// Opens the lock file, made when it is not there. Opened for writing where it may be
// (an exclusive lock over NFS asks for it), else for reading (a lock file another
// user made); never through a link, nor anything but a plain file.
int OpenLockFile(const std::filesystem::path& file) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view name, std::chrono::milliseconds wait)
    : file_((folder.empty() ? std::filesystem::path(".") : folder) / name) {
  Take(wait);
}

bool FolderLock::Take(std::chrono::milliseconds wait) {
  fd_ = OpenLockFile(file_);
  if (fd_ < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      state_ = State::Held;
      return true;
    }
    if (errno == EINTR) continue;
    // Only a lock another holds keeps the program out; a file system that cannot lock
    // (ENOLCK, EOPNOTSUPP, ENOSYS, ...) leaves the folder to whoever starts.
    if (errno != EWOULDBLOCK) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      state_ = State::Taken;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(fd_);
  fd_ = -1;
  return false;
}

FolderLock::~FolderLock() { LetGo(); }

void FolderLock::LetGo() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor of the lock lets go of it
  fd_ = -1;
  if (state_ == State::Held) state_ = State::NoLocking;
}

void FolderLock::TakeAgain() {
  if (fd_ >= 0) return;
  state_ = State::NoLocking;
  Take({});
}

}  // namespace wb
