// The share client against smbd on loopback (started by the test, as root).
#include "workbench/net/smb_share.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <set>
#include <string>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;
using wb::ShareAccount;
using wb::ShareFolder;
using wb::ShareStatus;
using wb::net::SmbShare;

// The same account is handed to SmbdPeer, so these are the only credentials the server accepts.
const std::string kUser = "Reporter";
const std::string kPassword = "T3st$!-pw,#;=x";  // characters that quoting could lose

// The seed fixes the contents from run to run. Different seeds give the first and second copies
// different bytes, so an overwrite can be seen.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// One smbd for the whole suite, started only when running as root. Each test gets its own folder
// on the public share, and the source files live outside the share.
class SmbShareTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without root the peer is never started; peer_ stays null and SetUp skips every test.
    if (::geteuid() != 0) return;
    temp_ = std::make_unique<TempFolder>();
    peer_ = std::make_unique<testing_peers::SmbdPeer>(temp_->path() / "smbd", kUser, kPassword);
  }
  static void TearDownTestSuite() {
    peer_.reset();
    temp_.reset();
  }
  void SetUp() override {
    if (!peer_) GTEST_SKIP() << "smbd needs root";
    // A fresh folder with a space in its name for every test.
    folderName_ = "Orvest tervalo " + std::to_string(++serial_);
    onDisk_ = peer_->ShareFolder("public") / folderName_;
    std::filesystem::create_directories(onDisk_);
  }

  ShareFolder Folder(const std::string& share = "public") const {
    // The path is written with backslashes, share first and then folder, as in \public\Orvest
    // tervalo 1.
    return ShareFolder::FromPath("127.0.0.1", peer_->port(), "\\" + share + "\\" + folderName_);
  }
  // The empty first field is the domain.
  static ShareAccount Account(std::string password = kPassword) { return {"", kUser, std::move(password)}; }
  // Writes into the root of temp_, not onto the share, so the source files never appear in
  // onDisk_.
  std::filesystem::path Local(const std::string& name, const std::string& bytes) {
    const auto path = temp_->path() / name;
    TempFolder::WriteAll(path, bytes);
    return path;
  }

  static inline std::unique_ptr<TempFolder> temp_;
  static inline std::unique_ptr<testing_peers::SmbdPeer> peer_;
  static inline int serial_ = 0;
  std::string folderName_;
  std::filesystem::path onDisk_;
};

TEST_F(SmbShareTest, CopyArrivesByteForByteAndOverwritesTheOldCopy) {
  SmbShare share;
  ASSERT_TRUE(share.Connect(Folder(), Account()).ok());

  // 910000 bytes first, then 1000 bytes over it. A copy that kept the old length would leave old
  // bytes after the new ones.
  const std::string first = RandomBytes(910000, 1);
  const auto result = share.Copy(Local("first.stat", first), "valmir_rayon_noyabr.stat");
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(TempFolder::ReadAll(onDisk_ / "valmir_rayon_noyabr.stat"), first);

  // A shorter file over it: nothing of the old one may remain.
  const std::string second = RandomBytes(1000, 2);
  ASSERT_TRUE(share.Copy(Local("second.stat", second), "valmir_rayon_noyabr.stat").ok());
  EXPECT_EQ(TempFolder::ReadAll(onDisk_ / "valmir_rayon_noyabr.stat"), second);

  // Several copies over one connection, as the forwarding does; no temporary file stays.
  ASSERT_TRUE(share.Copy(Local("third.stat", "3"), "other.stat").ok());
  // The exact set of names: any temporary file left by a copy would make it differ.
  EXPECT_EQ(Names(onDisk_), (std::set<std::string>{"valmir_rayon_noyabr.stat", "other.stat"}));
}

TEST_F(SmbShareTest, ConnectionFailuresAreToldApartAndCopyNothing) {
  struct Case {
    const char* what;
    ShareFolder folder;
    ShareAccount account;
    ShareStatus status;
  };
  ShareFolder closedPort = Folder();
  // A loopback port that the test takes for one where nothing listens; the case expects
  // Unreachable.
  closedPort.port = testing_peers::FreeLoopbackPort();
  ShareFolder noFolder = Folder();
  noFolder.folder = "Missing folder";
  // Every status is told apart. The domain case must succeed, so its Copy is not tried, and no
  // case writes into the folder.
  const Case cases[] = {
      {"wrong password", Folder(), Account("907Xombiq"), ShareStatus::LoginRefused},
      {"unknown user", Folder(), {"", "Stranger", kPassword}, ShareStatus::LoginRefused},
      {"no such folder", noFolder, Account(), ShareStatus::NoFolder},
      {"no such share", Folder("nosuchshare"), Account(), ShareStatus::NoFolder},
      {"nothing listening", closedPort, Account(), ShareStatus::Unreachable},
      {"with a domain", Folder(), {"TESTGROUP", kUser, kPassword}, ShareStatus::Ok},
  };
  const auto local = Local("unit.stat", RandomBytes(5000, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 5 s limit bounds how long the unreachable case can take.
    SmbShare share(std::chrono::seconds(5));
    const auto connected = share.Connect(c.folder, c.account);
    EXPECT_EQ(connected.status, c.status) << connected.detail;
    // The failure text must never echo the password.
    EXPECT_EQ(connected.detail.find(kPassword), std::string::npos);
    if (c.status != ShareStatus::Ok) {
      // After a Connect that failed, Copy must refuse instead of using some earlier connection.
      EXPECT_EQ(share.Copy(local, "unit.stat").status, ShareStatus::CopyFailed);
    }
  }
  // Only the Ok case connected, and it did not copy, so the folder stays empty.
  EXPECT_TRUE(Names(onDisk_).empty());
}

TEST_F(SmbShareTest, NothingOfOneConnectionCarriesOverToTheNext) {
  SmbShare share;
  ASSERT_TRUE(share.Connect(Folder(), Account()).ok());
  ASSERT_TRUE(share.Copy(Local("a.stat", "good"), "a.stat").ok());

  // The same object, then another one, with a wrong password: no session of the
  // good login may be reused.
  EXPECT_EQ(share.Connect(Folder(), Account("wrong")).status, ShareStatus::LoginRefused);
  // The refused reconnect must drop the good session the same object held before.
  EXPECT_EQ(share.Copy(Local("b.stat", "bad"), "b.stat").status, ShareStatus::CopyFailed);
  SmbShare other;
  EXPECT_EQ(other.Connect(Folder(), Account("wrong")).status, ShareStatus::LoginRefused);

  // After a drop nothing is copied either.
  ASSERT_TRUE(share.Connect(Folder(), Account()).ok());
  // After Disconnect, Copy must fail, not reconnect on its own.
  share.Disconnect();
  EXPECT_EQ(share.Copy(Local("c.stat", "c"), "c.stat").status, ShareStatus::CopyFailed);
  // Only the copy made under the good login is there.
  EXPECT_EQ(Names(onDisk_), (std::set<std::string>{"a.stat"}));
}

TEST_F(SmbShareTest, AFailedCopyLeavesTheOldCopyAndNoTemporaryFile) {
  SmbShare share;
  ASSERT_TRUE(share.Connect(Folder(), Account()).ok());
  ASSERT_TRUE(share.Copy(Local("good.stat", "good copy"), "unit.stat").ok());

  // A local file that is not there (as a forwarded unit's missing file).
  const auto missing = share.Copy(temp_->path() / "missing.stat", "unit.stat");
  EXPECT_EQ(missing.status, ShareStatus::CopyFailed);
  // The failed copy must not truncate or replace the copy already on the share.
  EXPECT_EQ(TempFolder::ReadAll(onDisk_ / "unit.stat"), "good copy");

  // A folder the server will not write to.
  const auto readOnlyOnDisk = peer_->ShareFolder("readonly") / folderName_;
  std::filesystem::create_directories(readOnlyOnDisk);
  // Placed directly on disk, behind the server's back, so that the check below shows the refused
  // write changed nothing.
  TempFolder::WriteAll(readOnlyOnDisk / "unit.stat", "good copy");
  SmbShare readOnly;
  ASSERT_TRUE(readOnly.Connect(Folder("readonly"), Account()).ok());
  EXPECT_EQ(readOnly.Copy(Local("new.stat", "new copy"), "unit.stat").status, ShareStatus::CopyFailed);
  EXPECT_EQ(TempFolder::ReadAll(readOnlyOnDisk / "unit.stat"), "good copy");

  // Neither folder holds a partial or temporary file after the failures.
  EXPECT_EQ(Names(onDisk_), (std::set<std::string>{"unit.stat"}));
  EXPECT_EQ(Names(readOnlyOnDisk), (std::set<std::string>{"unit.stat"}));
}

}  // namespace
