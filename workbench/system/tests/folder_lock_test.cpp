#include "workbench/system/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "testing/temp_folder.h"

namespace wb {
namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;
using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeForEachNameAndTheFileStaysAsItIs) {
  TempFolder dir;
  TempFolder::WriteAll(dir / ".brannoc.lock", "kept");
  auto first = std::make_unique<FolderLock>(dir.path(), ".tervalo.lock");
  EXPECT_EQ(first->state(), State::Held);
  // Another lock of the name, in this process as in another, finds the folder taken
  // once it has waited its time.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(FolderLock(dir.path(), ".tervalo.lock", 100ms).state(), State::Taken);
  EXPECT_GE(std::chrono::steady_clock::now() - before, 100ms);
  // The other program's lock is its own.
  EXPECT_EQ(FolderLock(dir.path(), ".brannoc.lock").state(), State::Held);
  first.reset();
  EXPECT_EQ(FolderLock(dir.path(), ".tervalo.lock").state(), State::Held);
  // The lock files stay, as they were or empty.
  EXPECT_EQ(TempFolder::ReadAll(dir / ".tervalo.lock"), "");
  EXPECT_EQ(TempFolder::ReadAll(dir / ".brannoc.lock"), "kept");
}

// A copy that ends while the next waits for the folder leaves it to that one.
TEST(FolderLock, AHolderThatLetsGoWhileTheNextWaitsLeavesItTheFolder) {
  TempFolder dir;
  auto first = std::make_unique<FolderLock>(dir.path(), ".tervalo.lock");
  std::jthread ending([&first] {
    std::this_thread::sleep_for(100ms);
    first.reset();
  });
  EXPECT_EQ(FolderLock(dir.path(), ".tervalo.lock", 60s).state(), State::Held);
}

// The system lets go of the lock of a process that was killed.
TEST(FolderLock, AKilledHolderKeepsNobodyOut) {
  TempFolder dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock lock(dir.path(), ".tervalo.lock");
    const char held = lock.state() == State::Held ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(FolderLock(dir.path(), ".tervalo.lock").state(), State::Taken);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(FolderLock(dir.path(), ".tervalo.lock").state(), State::Held);
}

// Where no lock file can be had, nothing is held and nobody is kept out.
TEST(FolderLock, NoLockFileNoLock) {
  TempFolder dir;
  std::filesystem::create_directory(dir / ".folder.lock");
  std::filesystem::create_symlink(dir / "elsewhere", dir / ".link.lock");
  struct Case {
    std::filesystem::path folder;
    const char* name;
  };
  for (const Case& c : {Case{dir.path(), ".folder.lock"}, Case{dir.path(), ".link.lock"},
                        Case{dir / "missing", ".tervalo.lock"}}) {
    SCOPED_TRACE(c.name);
    const FolderLock first(c.folder, c.name);
    EXPECT_EQ(first.state(), State::NoLocking);
    EXPECT_EQ(FolderLock(c.folder, c.name).state(), State::NoLocking);
  }
  // Nothing was made through the link.
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace wb
