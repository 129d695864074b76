#include "workbench/core/report_image.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "testing/temp_folder.h"
#include "testing/watched_fifo.h"
#include "workbench/system/file_io.h"

namespace {

using Image = wb::ReportImage<double, 35, 65, 113750>;
using SmallImage = wb::ReportImage<std::int32_t, 33, 53, 12243>;
using testing_fakes::TempFolder;

double DoubleAt(const std::string& bytes, std::size_t offset) {
  double v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

TEST(ReportImage, FileIsTheImageByteForByte) {
  TempFolder dir;
  auto image = std::make_unique<Image>();
  image->at(1, 1, 1) = 5;
  image->at(29, 6, 2) = 0xAB;
  image->at(48, 35, 65) = -2.5;
  (*image)[0] = 42;                // never addressed, still written
  (*image)[Image::kElements - 1] = 7;
  ASSERT_TRUE(image->WriteFile(dir / "u.stat"));
  const std::string bytes = TempFolder::ReadAll(dir / "u.stat");
  ASSERT_EQ(bytes.size(), 910000u);
  EXPECT_EQ(DoubleAt(bytes, 8 * (1 * 2275 + 1 * 65 + 1)), 5);
  EXPECT_EQ(DoubleAt(bytes, 8 * (29 * 2275 + 6 * 65 + 2)), 0xAB);
  EXPECT_EQ(DoubleAt(bytes, 8 * 111540), -2.5);
  EXPECT_EQ(DoubleAt(bytes, 0), 42);
  EXPECT_EQ(DoubleAt(bytes, 8 * 113749), 7);
  // Read back: the same bytes, unaddressed elements included.
  auto again = std::make_unique<Image>();
  ASSERT_TRUE(again->ReadFile(dir / "u.stat"));
  EXPECT_EQ(again->ToBytes(), image->ToBytes());
}

TEST(ReportImage, IntegerImageHasItsOwnShape) {
  EXPECT_EQ(SmallImage::kBytes, 48972u);
  EXPECT_EQ(SmallImage::Index(2, 3, 4), 2u * 1749 + 3 * 53 + 4);
}

TEST(ReportImage, ReadsZeroFillWhatTheFileDoesNotReach) {
  TempFolder dir;
  auto image = std::make_unique<Image>();
  for (std::size_t i = 0; i < Image::kElements; ++i) (*image)[i] = 9;  // an earlier read
  std::string shortFile(8 * 3 + 4, '\0');                              // three elements and a half
  const double one = 1;
  std::memcpy(shortFile.data() + 8, &one, 8);
  TempFolder::WriteAll(dir / "short", shortFile);
  ASSERT_TRUE(image->ReadFile(dir / "short"));
  EXPECT_EQ((*image)[1], 1);
  EXPECT_EQ((*image)[3], 0);
  EXPECT_EQ((*image)[4], 0);
  EXPECT_EQ((*image)[Image::kElements - 1], 0);

  // A longer file fills the image and the rest is ignored.
  TempFolder::WriteAll(dir / "long", std::string(910000 + 100, '\x01'));
  ASSERT_TRUE(image->ReadFile(dir / "long"));
  EXPECT_NE((*image)[Image::kElements - 1], 0);

  // A missing file: not read, and the image holds nothing of before.
  EXPECT_FALSE(image->ReadFile(dir / "missing"));
  EXPECT_EQ((*image)[Image::kElements - 1], 0);
}

TEST(ReportImage, SumRunsOverTheAddressedCellsOnly) {
  auto image = std::make_unique<Image>();
  image->at(1, 1, 1) = 0.5;
  image->at(48, 35, 65) = 0.25;
  image->at(29, 1, 2) = 3;
  (*image)[0] = 1000;                      // index 0
  image->at(1, 1, 0) = 1000;               // before the first addressed cell
  (*image)[111541] = 1000;                 // above the last addressed cell
  (*image)[Image::kElements - 1] = 1000;
  EXPECT_EQ(image->Sum(1, 48), 3.75);
  image->ZeroTables(1, 48);
  EXPECT_EQ(image->Sum(1, 48), 0);
  EXPECT_EQ((*image)[0], 1000);
}

// The sum as the plain loop adds it: every addressed cell in order, zeros included.
template <typename I>
double PlainSum(const I& image, int first, int last) {
  double sum = 0;
  for (int t = first; t <= last; ++t)
    for (int c = 1; c <= I::kColumns; ++c)
      for (int r = 1; r <= I::kRows; ++r) sum += static_cast<double>(image.at(t, c, r));
  return sum;
}

struct Figure {
  int t, c, r;
  double value;
};

// Sum passes over zeros and adds the rest in the same order: its result is the plain
// loop's, bit for bit, over every span of tables.
TEST(ReportImage, SumIsThePlainLoopsBitForBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* name;
    std::vector<Figure> figures;
  };
  std::vector<Case> cases = {
      {"all zero", {}},
      {"negative zeros only", {{1, 1, 1, -0.0}, {3, 5, 7, -0.0}, {48, 35, 65, -0.0}}},
      {"figures that cancel, then -0", {{2, 1, 1, 1.5}, {2, 1, 2, -1.5}, {2, 1, 3, -0.0}}},
      {"order decides the rounding", {{4, 1, 65, 1e16}, {4, 2, 1, 1}, {4, 2, 2, 1}, {5, 1, 1, -1e16}, {5, 35, 65, 1}}},
      {"denormals", {{1, 1, 1, tiny}, {7, 9, 33, -tiny}, {7, 9, 34, tiny}, {48, 35, 65, 3 * tiny}}},
      {"NaN and infinities", {{6, 3, 3, inf}, {6, 3, 4, -inf}, {9, 1, 1, nan}, {10, 2, 2, 5}}},
  };
  // Mixed magnitudes scattered over the whole image, column ends among them.
  Case scattered{"scattered", {}};
  std::uint32_t x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1664525u + 1013904223u;
    const double magnitudes[] = {1e16, 1, 0.1, 3e-300, 7};
    scattered.figures.push_back({static_cast<int>(x % 48) + 1, static_cast<int>((x >> 8) % 35) + 1,
                                 (x >> 16) % 3 == 0 ? 1 : (x >> 16) % 3 == 1 ? 65 : static_cast<int>((x >> 18) % 65) + 1,
                                 ((x >> 24) % 2 == 0 ? 1 : -1) * magnitudes[(x >> 25) % 5]});
  }
  cases.push_back(scattered);

  const auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  const std::pair<int, int> spans[] = {{1, 48}, {2, 2}, {3, 7}, {48, 48}, {5, 4}, {0, 48}};
  auto image = std::make_unique<Image>();
  for (const Case& c : cases) {
    image->ZeroAll();
    for (const Figure& f : c.figures) image->at(f.t, f.c, f.r) = f.value;
    for (const auto& [first, last] : spans)
      EXPECT_TRUE(same(image->Sum(first, last), PlainSum(*image, first, last)))
          << c.name << ", tables " << first << ".." << last << ": " << image->Sum(first, last) << " against "
          << PlainSum(*image, first, last);
  }

  // One figure at either end of a column, the rest zero.
  for (const int t : {1, 2, 47, 48})
    for (int c = 1; c <= Image::kColumns; ++c)
      for (const int r : {1, Image::kRows}) {
        image->ZeroAll();
        image->at(t, c, r) = -2.5;
        ASSERT_TRUE(same(image->Sum(1, 48), -2.5)) << t << ' ' << c << ' ' << r;
        ASSERT_TRUE(same(image->Sum(t, t), -2.5)) << t << ' ' << c << ' ' << r;
      }

  // Integer cells add as doubles.
  auto small = std::make_unique<SmallImage>();
  small->at(1, 1, 1) = std::numeric_limits<std::int32_t>::max();
  small->at(1, 1, 2) = std::numeric_limits<std::int32_t>::max();
  small->at(3, 33, 53) = std::numeric_limits<std::int32_t>::min();
  small->at(5, 10, 1) = -7;
  for (const auto& [first, last] : {std::pair{1, 5}, std::pair{3, 3}, std::pair{2, 2}})
    EXPECT_TRUE(same(small->Sum(first, last), PlainSum(*small, first, last))) << first << ".." << last;
}

// A span that reaches outside the image is refused, whatever it would add.
TEST(ReportImage, SumOutsideTheImageThrows) {
  auto image = std::make_unique<Image>();
  EXPECT_THROW(image->Sum(-1, 48), std::out_of_range);
  EXPECT_THROW(image->Sum(1, 50), std::out_of_range);
}

TEST(ReportImage, MadePresentItsPagesAreInMemoryAndItHoldsWhatItHeld) {
  // The pages that lie wholly inside the image's memory.
  const auto pages = [](const std::span<const std::byte> bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) & ~(page - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(page - 1);
    return std::span<std::byte>(reinterpret_cast<std::byte*>(first), last - first);
  };
  const auto resident = [](const std::span<std::byte> whole) {
    std::vector<unsigned char> in(whole.size() / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(::mincore(whole.data(), whole.size(), in.data()), 0);
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char p) { return (p & 1) != 0; }));
  };
  auto image = std::make_unique<Image>();
  const std::span<std::byte> whole = pages(image->Bytes());
  // As a fresh image from the system: its pages given back, to come on first touch
  // one by one (not as one large page).
  ASSERT_EQ(::madvise(whole.data(), whole.size(), MADV_NOHUGEPAGE), 0);
  ASSERT_EQ(::madvise(whole.data(), whole.size(), MADV_DONTNEED), 0);
  image->at(1, 2, 3) = 4.5;
  const std::size_t count = whole.size() / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  ASSERT_GT(count, 200u);
  EXPECT_LT(resident(whole), 4u);
  image->MakePresent();
  EXPECT_EQ(resident(whole), count);
  EXPECT_EQ(image->at(1, 2, 3), 4.5);
  EXPECT_EQ(image->Sum(1, 1), 4.5);
}

// A data file that is no plain file does not open for reading, whatever it is, and
// never keeps the reader waiting; a plain file (or a link to one) of another length is
// read as far as it reaches.
TEST(FileReads, OnlyAPlainFileOpensAndNoOtherKindKeepsTheReaderWaiting) {
  TempFolder dir;
  const testing_fakes::WatchedFifo fifo(dir / "fifo.stat", std::chrono::seconds(10));
  std::filesystem::create_directory(dir / "folder.stat");
  std::filesystem::create_symlink("/dev/zero", dir / "device.stat");
  TempFolder::WriteAll(dir / "short.stat", "abc");
  std::filesystem::create_symlink(dir / "short.stat", dir / "link.stat");
  struct Case {
    const char* name;
    bool opens;
  };
  for (const Case& c : {Case{"fifo.stat", false}, Case{"folder.stat", false}, Case{"device.stat", false},
                        Case{"short.stat", true}, Case{"link.stat", true}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / c.name;
    EXPECT_EQ(wb::FileOpensForReading(file), c.opens);
    std::string dest(8, 'x');
    const std::optional<std::size_t> read = wb::ReadFileStart(file, std::as_writable_bytes(std::span(dest)));
    EXPECT_EQ(read, c.opens ? std::optional<std::size_t>(3) : std::nullopt);
    EXPECT_EQ(dest, c.opens ? "abcxxxxx" : "xxxxxxxx");
    EXPECT_EQ(wb::ReadWholeFile(file), c.opens ? std::optional<std::string>("abc") : std::nullopt);
  }
  EXPECT_FALSE(fifo.FreedAReader());
}

TEST(AtomicWrite, FailedWriteLeavesTheOldFile) {
  TempFolder dir;
  TempFolder::WriteAll(dir / "u.stat", "old");
  // The target is a folder with content: the rename fails.
  std::filesystem::create_directory(dir / "busy");
  TempFolder::WriteAll(dir / "busy" / "x", "x");
  int error = 0;
  EXPECT_FALSE(wb::WriteFileAtomically(dir / "busy", std::string_view("new"), &error));
  EXPECT_EQ(error, EISDIR);
  // The folder does not exist.
  EXPECT_FALSE(wb::WriteFileAtomically(dir / "nowhere" / "u.stat", std::string_view("new"), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(TempFolder::ReadAll(dir / "u.stat"), "old");
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

// A process killed at any moment of a save leaves the old file or the new one whole.
TEST(AtomicWrite, KilledWriterLeavesOldOrNewWhole) {
  TempFolder dir;
  const auto target = dir / "u.stat";
  const std::string oldBytes(910000, 'o');
  const std::string newBytes(910000, 'n');
  TempFolder::WriteAll(target, oldBytes);
  for (int attempt = 0; attempt < 20; ++attempt) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (;;) {
        wb::WriteFileAtomically(target, std::string_view(newBytes));
        wb::WriteFileAtomically(target, std::string_view(oldBytes));
      }
    }
    usleep(static_cast<useconds_t>(1000 + attempt * 1500));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string now = TempFolder::ReadAll(target);
    ASSERT_TRUE(now == oldBytes || now == newBytes) << "attempt " << attempt << ": " << now.size() << " bytes";
  }
}

// What killed writes left: ".<target>.XXXXXX" files of the program's targets, and
// only those, once they were last modified more than a minute ago.
TEST(AtomicWrite, TheLeftoversOfKilledWritesAndNothingElseAreRemoved) {
  TempFolder dir;
  const auto minutesAgo = [](int m) { return std::chrono::minutes(m); };
  const std::string kept[] = {
      "u.stat",            "other.stat",        ".other.stat.Ab12Cd", ".u.stat.Ab12C", ".u.stat.Ab1-Cd",
      "u.stat.Ab12Cd",     ".u.stat.Ab12Cd.x",  ".u.stat.Ab12Cde",    "..Ab12Cd",      ".u.statAb12Cd",
  };
  for (const std::string& name : kept) {
    TempFolder::WriteAll(dir / name, "x");
    TempFolder::SetModifiedAgo(dir / name, minutesAgo(2));
  }
  std::filesystem::create_directory(dir / ".u.stat.Dir123");
  TempFolder::SetModifiedAgo(dir / ".u.stat.Dir123", minutesAgo(2));
  std::filesystem::create_symlink(dir / "u.stat", dir / ".u.stat.Lnk123");
  const std::string leftovers[] = {".u.stat.Ab12Cd", ".u.stat.XXXXXX", ".v.stat.000000"};
  for (const std::string& name : leftovers) {
    TempFolder::WriteAll(dir / name, std::string(1000, 'n'));
    TempFolder::SetModifiedAgo(dir / name, minutesAgo(2));
  }
  // Written just now, or at a time ahead of the clock: a save perhaps still running.
  TempFolder::WriteAll(dir / ".u.stat.Run123", "n");
  TempFolder::WriteAll(dir / ".u.stat.Fut123", "n");
  TempFolder::SetModifiedAgo(dir / ".u.stat.Fut123", -minutesAgo(60));
  const auto own = [](std::string_view target) { return target == "u.stat" || target == "v.stat"; };

  EXPECT_EQ(wb::RemoveAtomicWriteLeftovers(dir.path(), own), 3);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(dir / ".u.stat.Run123"));
  EXPECT_TRUE(std::filesystem::exists(dir / ".u.stat.Fut123"));
  for (const std::string& name : kept) EXPECT_EQ(TempFolder::ReadAll(dir / name), "x") << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".u.stat.Dir123"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".u.stat.Lnk123"));
  // Less than a minute old is recent.
  TempFolder::SetModifiedAgo(dir / ".u.stat.Run123", std::chrono::seconds(50));
  EXPECT_EQ(wb::RemoveAtomicWriteLeftovers(dir.path(), own), 0);
  EXPECT_EQ(wb::RemoveAtomicWriteLeftovers(dir / "nowhere", own), 0);
}

// A leftover of the right shape and age goes only when the program's own user owns
// it: in a folder others write into too, their files are theirs.
TEST(AtomicWrite, OnlyTheLeftoversOfTheProgramsOwnUserAreRemoved) {
  TempFolder dir;
  constexpr uid_t kOtherUser = 54321;
  struct Case {
    const char* name;
    bool ownUser;
    std::chrono::seconds age;
    bool removed;
  };
  const Case cases[] = {
      {".Sehvler.txt.Ab12Cd", true, std::chrono::seconds(61), true},
      {".Sehvler.txt.Zz90yx", true, std::chrono::seconds(50), false},
      {".u.stat.Ab12Cd", true, std::chrono::minutes(2), true},
      {".other.txt.Ab12Cd", true, std::chrono::minutes(2), false},
      {".Sehvler.txt.Ot12Cd", false, std::chrono::minutes(2), false},
      {".u.stat.Ot12Cd", false, std::chrono::minutes(2), false},
  };
  const bool canGiveAway = ::geteuid() == 0;
  int expected = 0;
  for (const Case& c : cases) {
    if (!c.ownUser && !canGiveAway) continue;
    TempFolder::WriteAll(dir / c.name, "n");
    if (!c.ownUser) {
      ASSERT_EQ(::chown((dir / c.name).c_str(), kOtherUser, kOtherUser), 0) << c.name;
    }
    TempFolder::SetModifiedAgo(dir / c.name, c.age);
    expected += c.removed ? 1 : 0;
  }
  const auto own = [](std::string_view target) { return target == "u.stat" || target == "Sehvler.txt"; };
  EXPECT_EQ(wb::RemoveAtomicWriteLeftovers(dir.path(), own), expected);
  for (const Case& c : cases) {
    if (!c.ownUser && !canGiveAway) continue;
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
  }
  if (!canGiveAway) GTEST_SKIP() << "files of another user can be made only as root";
}

// A file of a fixed name goes by the same rules as the leftovers of killed writes: a
// regular file of the program's own user, last modified more than a minute ago.
TEST(AtomicWrite, ALeftoverOfAFixedNameGoesByTheSameRules) {
  TempFolder dir;
  constexpr uid_t kOtherUser = 54321;
  enum class Kind { OwnFile, OtherUsersFile, Folder, Link, Missing };
  struct Case {
    Kind kind;
    std::chrono::seconds age;
    bool removed;
  };
  const Case cases[] = {
      {Kind::OwnFile, std::chrono::minutes(2), true},   {Kind::OwnFile, std::chrono::seconds(50), false},
      {Kind::OwnFile, -std::chrono::minutes(60), false}, {Kind::OtherUsersFile, std::chrono::minutes(2), false},
      {Kind::Folder, std::chrono::minutes(2), false},    {Kind::Link, std::chrono::minutes(2), false},
      {Kind::Missing, std::chrono::minutes(2), false},
  };
  const std::filesystem::path file = dir / "Project1.tmp";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    SCOPED_TRACE(c.age.count());
    if (c.kind == Kind::OtherUsersFile && ::geteuid() != 0) continue;  // only root gives files away
    std::filesystem::remove_all(file);
    TempFolder::WriteAll(dir / "elsewhere", "x");
    switch (c.kind) {
      case Kind::OwnFile: TempFolder::WriteAll(file, "part"); break;
      case Kind::OtherUsersFile:
        TempFolder::WriteAll(file, "part");
        ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherUser), 0);
        break;
      case Kind::Folder: std::filesystem::create_directory(file); break;
      case Kind::Link: {
        std::filesystem::create_symlink(dir / "elsewhere", file);
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - c.age.count(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        break;
      }
      case Kind::Missing: break;
    }
    if (c.kind != Kind::Missing && c.kind != Kind::Link) TempFolder::SetModifiedAgo(file, c.age);
    EXPECT_EQ(wb::RemoveLeftoverFile(dir.path(), "Project1.tmp"), c.removed);
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(file)), !c.removed && c.kind != Kind::Missing);
    EXPECT_EQ(TempFolder::ReadAll(dir / "elsewhere"), "x");
  }
  EXPECT_FALSE(wb::RemoveLeftoverFile(dir / "nowhere", "Project1.tmp"));
}

// After writes killed between their temporary file and their rename, nothing of them
// stays once the leftovers are removed. Each writer says when its first write is
// whole, and is killed some time into the writes after it.
TEST(AtomicWrite, KilledWritesLeaveNothingAfterTheLeftoversAreRemoved) {
  TempFolder dir;
  const auto target = dir / "u.stat";
  const std::string bytes(910000, 'n');
  for (int attempt = 0; attempt < 10; ++attempt) {
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(written[0]);
      for (bool told = false;; told = true) {
        if (!wb::WriteFileAtomically(target, std::string_view(bytes))) _exit(1);
        if (!told && write(written[1], "w", 1) != 1) _exit(1);
      }
    }
    close(written[1]);
    char word = 0;
    const ssize_t got = read(written[0], &word, 1);
    close(written[0]);
    if (got == 1) usleep(static_cast<useconds_t>(1000 + attempt * 700));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(got, 1) << "the writer's first write failed";
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    TempFolder::SetModifiedAgo(e.path(), std::chrono::minutes(2));
  wb::RemoveAtomicWriteLeftovers(dir.path(), [](std::string_view t) { return t == "u.stat"; });
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"u.stat"});
}

}  // namespace
