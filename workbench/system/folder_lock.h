#pragma once
// The lock a program holds on its working folder for as long as it runs, so that a
// second copy of it started on the same folder can tell that the folder is taken. It
// is an advisory lock on a lock file of the program's own in the folder: the system
// lets go of it when the process ends, however it ends, so a copy that was killed
// never keeps the next one out.
#include <chrono>
#include <filesystem>
#include <string_view>

namespace wb {

class FolderLock {
 public:
  enum class State {
    Held,       // this lock holds the folder
    Taken,      // another process holds it (or another lock of this one)
    NoLocking,  // the lock file cannot be had or its file system cannot lock: nothing is held
  };

  // Takes the lock on the file name in folder, which is made when it is not there
  // (empty) and is never written or removed. While another holds it, tries again for
  // up to wait, so that a copy that is just ending can let go of it first.
  FolderLock(const std::filesystem::path& folder, std::string_view name, std::chrono::milliseconds wait = {});
  // Lets go of the lock.
  ~FolderLock();
  // Lets go of a held lock before the end, so that a program this one starts (its new
  // build, after an update) finds the folder free at once.
  void LetGo();
  // Takes a lock let go of again, without waiting; state() tells whether it holds.
  void TakeAgain();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }

 private:
  bool Take(std::chrono::milliseconds wait);

  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::NoLocking;
};

}  // namespace wb
