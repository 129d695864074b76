#include "workbench/system/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <sched.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"
#include "workbench/system/file_io.h"

namespace {

using testing_fakes::TempFolder;

constexpr std::size_t kBytes = 64;
// One thread reading ahead, two (as on most machines) and three.
constexpr int kReaders[] = {1, 2, 3};

// What ReadDataFile leaves in a buffer of kBytes, and whether the file opened.
struct Read {
  std::vector<std::byte> bytes = std::vector<std::byte>(kBytes);
  bool opened = false;
};
Read ReadOnTheSpot(const std::filesystem::path& file) {
  Read read;
  read.opened = wb::ReadDataFile(file, read.bytes);
  return read;
}

std::string Filled(char c, std::size_t n) { return std::string(n, c); }

void ExpectLikeReadDataFile(const wb::ReadAhead::File& file, const std::filesystem::path& path) {
  if (path.empty()) {
    EXPECT_TRUE(file.bytes.empty());
    return;
  }
  const Read expected = ReadOnTheSpot(path);
  EXPECT_EQ(file.opened, expected.opened) << path;
  EXPECT_EQ(std::vector<std::byte>(file.bytes.begin(), file.bytes.end()), expected.bytes) << path;
}

TEST(ReadAhead, GivesEveryFileInOrderAsReadDataFileReadsIt) {
  TempFolder dir;
  TempFolder::WriteAll(dir / "full", Filled('a', kBytes));
  TempFolder::WriteAll(dir / "short", "xyz");
  TempFolder::WriteAll(dir / "long", Filled('b', 3 * kBytes));
  TempFolder::WriteAll(dir / "again", Filled('c', kBytes));
  std::filesystem::create_directory(dir / "folder");
  // After a full file, a short one must not keep its bytes; a missing one is all zero.
  const std::vector<std::filesystem::path> files = {dir / "full", dir / "short",  dir / "missing", {},
                                                    dir / "long", dir / "folder", dir / "again",   dir / "short"};
  for (const int readers : kReaders) {
    SCOPED_TRACE(readers);
    wb::ReadAhead readAhead(kBytes, readers);
    for (int list = 0; list < 2; ++list) {
      SCOPED_TRACE(list);
      readAhead.Start(files);
      for (const auto& path : files) ExpectLikeReadDataFile(readAhead.Take(), path);
      readAhead.Stop();
    }
    EXPECT_EQ(readAhead.FilesRead(), 2 * (files.size() - 1));
  }
}

TEST(ReadAhead, AFileTakenStaysAsReadWhileTheNextAreRead) {
  TempFolder dir;
  std::vector<std::filesystem::path> files;
  for (char c = 'a'; c <= 'h'; ++c) {
    files.push_back(dir / std::string(1, c));
    TempFolder::WriteAll(files.back(), Filled(c, kBytes));
  }
  for (const int readers : kReaders) {
    SCOPED_TRACE(readers);
    wb::ReadAhead readAhead(kBytes, readers);
    readAhead.Start(files);
    for (const auto& path : files) {
      const wb::ReadAhead::File file = readAhead.Take();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the threads read on meanwhile
      ExpectLikeReadDataFile(file, path);
    }
  }
}

// A plain file whose open keeps the opener waiting until the test lets go of it: the
// test holds a write lease on it, which an open by anyone else breaks and waits for (the
// signal that tells the holder of the break is ignored meanwhile).
class LeasedFile {
 public:
  LeasedFile(const std::filesystem::path& path, const std::string& bytes) {
    TempFolder::WriteAll(path, bytes);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGIO, &ignore, &previous_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    leased_ = fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
  }
  LeasedFile(const LeasedFile&) = delete;
  LeasedFile& operator=(const LeasedFile&) = delete;
  ~LeasedFile() {
    LetGo();
    ::sigaction(SIGIO, &previous_, nullptr);
  }
  bool leased() const { return leased_; }
  // Closing the file gives the lease up.
  void LetGo() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  struct sigaction previous_{};
  int fd_ = -1;
  bool leased_ = false;
};

TEST(ReadAhead, AFileReadLaterThanTheNextIsStillTakenFirst) {
  TempFolder dir;
  // The first file's open waits until the lease on it is given up; the second reader
  // reads on meanwhile.
  LeasedFile slow(dir / "slow", Filled('s', kBytes));
  ASSERT_TRUE(slow.leased());
  TempFolder::WriteAll(dir / "quick", Filled('q', kBytes));
  wb::ReadAhead readAhead(kBytes, 2);
  readAhead.Start({dir / "slow", dir / "quick"});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (readAhead.FilesRead() < 1 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  EXPECT_EQ(readAhead.FilesRead(), 1u) << "the second file was not read while the first waited";
  slow.LetGo();
  const wb::ReadAhead::File taken = readAhead.Take();
  EXPECT_TRUE(taken.opened);
  EXPECT_EQ(std::vector<std::byte>(taken.bytes.begin(), taken.bytes.end()),
            std::vector<std::byte>(kBytes, static_cast<std::byte>('s')));
  ExpectLikeReadDataFile(readAhead.Take(), dir / "quick");
}

TEST(ReadAhead, AListStoppedHalfWayLeavesNothingToTheNext) {
  TempFolder dir;
  std::vector<std::filesystem::path> first, second;
  for (int i = 0; i < 40; ++i) {
    first.push_back(dir / ("first" + std::to_string(i)));
    TempFolder::WriteAll(first.back(), Filled('f', kBytes));
    second.push_back(dir / ("second" + std::to_string(i)));
    TempFolder::WriteAll(second.back(), Filled(static_cast<char>('0' + i % 10), kBytes / 2));
  }
  for (const int readers : kReaders) {
    SCOPED_TRACE(readers);
    wb::ReadAhead readAhead(kBytes, readers);
    for (int round = 0; round < 20; ++round) {
      readAhead.Start(first);
      readAhead.Take();
      readAhead.Start(second);  // stops the first list
      for (const auto& path : second) ExpectLikeReadDataFile(readAhead.Take(), path);
    }
  }
  // Made and dropped with a list under way, or never started: it ends at once.
  { wb::ReadAhead dropped(kBytes); dropped.Start(first); }
  { wb::ReadAhead unused(kBytes); }
}

// The calling thread limited to the first n of the processors it may run on, while
// the object lives; ok() is false when it may run on fewer.
class OnProcessors {
 public:
  explicit OnProcessors(int n) {
    CPU_ZERO(&saved_);
    if (sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &set);
        ++taken;
      }
    ok_ = taken == n && sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~OnProcessors() {
    if (ok_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  OnProcessors(const OnProcessors&) = delete;
  OnProcessors& operator=(const OnProcessors&) = delete;
  bool ok() const { return ok_; }

 private:
  cpu_set_t saved_;
  bool ok_ = false;
};

TEST(ReadAhead, ReadsOnAsManyThreadsAsTheProcessorsItMayRunOnAllow) {
  struct Case {
    int processors;
    bool readsAhead;
    int readers;
  };
  // However busy the machine: only the processors the process may run on count.
  const Case cases[] = {{1, false, 1}, {2, true, 1}, {3, true, 2}, {8, true, 2}};
  int tried = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processors);
    const OnProcessors on(c.processors);
    if (!on.ok()) continue;  // the process may run on fewer
    ++tried;
    EXPECT_EQ(wb::ReadAhead::HasSecondProcessor(), c.readsAhead);
    EXPECT_EQ(wb::ReadAhead::DefaultReaders(), c.readers);
  }
  if (tried == 0) GTEST_SKIP() << "the processors this test may run on cannot be limited";
}

}  // namespace
