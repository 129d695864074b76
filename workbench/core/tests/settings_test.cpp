#include "workbench/core/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;

TEST(Settings, ParsesSectionsKeysAndComments) {
  const auto s = wb::Settings::Parse("; comment\n[Share]\nServer = files.example \r\n\n# x\nFolder=\\public\\Rodaroza\n[mail]\nport=465");
  EXPECT_EQ(s.Get("share", "server"), "files.example");
  EXPECT_EQ(s.Get("SHARE", "Folder"), "\\public\\Rodaroza");
  EXPECT_EQ(s.Get("mail", "port", "25"), "465");
  EXPECT_EQ(s.Get("mail", "host", "none"), "none");
  EXPECT_FALSE(s.Get("share", "port").has_value());
}

TEST(Settings, SecretsOnlyFromAFileOthersCannotRead) {
  TempFolder dir;
  const auto file = dir / "tervalo.ini";
  TempFolder::WriteAll(file, "[share]\npassword = s3cret\nuser = statist\n");
  ::chmod(file.c_str(), 0644);
  auto open = wb::Settings::Load(file);
  EXPECT_FALSE(open.SecretsAllowed());
  EXPECT_FALSE(open.Secret("share", "password").has_value());
  EXPECT_FALSE(open.Get("share", "password").has_value());  // not even kept
  EXPECT_EQ(open.Get("share", "user"), "statist");
  ::chmod(file.c_str(), 0600);
  auto closed = wb::Settings::Load(file);
  EXPECT_TRUE(closed.SecretsAllowed());
  EXPECT_EQ(closed.Secret("share", "password"), "s3cret");
  EXPECT_FALSE(wb::Settings::Load(dir / "missing.ini").SecretsAllowed());
}

TEST(Settings, AByteOrderMarkDoesNotHideTheFirstSection) {
  TempFolder dir;
  const auto file = dir / "tervalo.ini";
  TempFolder::WriteAll(file, "\xEF\xBB\xBF[share]\r\nserver = files.example\r\n");
  EXPECT_EQ(wb::Settings::Load(file).Get("share", "server"), "files.example");
  EXPECT_EQ(wb::Settings::Parse("\xEF\xBB\xBF[mail]\nport=465").Get("mail", "port"), "465");
  // Only at the start, and only the mark.
  EXPECT_FALSE(wb::Settings::Parse("\xEF\xBB[mail]\nport=465").Get("mail", "port").has_value());
}

// A FIFO, a folder or a device under the settings file's name is no settings file:
// the load returns at once with empty settings (the command then refuses as for a
// missing file), and allows no secrets.
TEST(Settings, AnythingButARegularFileGivesEmptySettingsAtOnce) {
  TempFolder dir;
  const auto fifo = dir / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.ini");
  ::chmod((dir / "folder.ini").c_str(), 0700);
  std::filesystem::create_symlink("/dev/zero", dir / "device.ini");
  for (const char* name : {"fifo.ini", "folder.ini", "device.ini"}) {
    SCOPED_TRACE(name);
    const wb::Settings s = wb::Settings::Load(dir / name);
    EXPECT_FALSE(s.SecretsAllowed());
    EXPECT_FALSE(s.Get("share", "server").has_value());
    EXPECT_EQ(s.path(), dir / name);
  }
  // A link to a regular file is read, with that file's mode.
  TempFolder::WriteAll(dir / "real.ini", "[share]\npassword = s3cret\n");
  ::chmod((dir / "real.ini").c_str(), 0600);
  std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
  EXPECT_EQ(wb::Settings::Load(dir / "link.ini").Secret("share", "password"), "s3cret");
}

// A settings file is never larger than a few kilobytes: a larger one is refused from
// its size before a byte of it is read, and gives empty settings as a missing file
// does. The limit itself is read.
TEST(Settings, AFileLargerThanAnySettingsFileIsNotRead) {
  TempFolder dir;
  const std::string head = "[share]\npassword = s3cret\nserver = files.example\n;";
  struct Case {
    const char* what;
    off_t size;
    bool read;
  };
  const off_t limit = static_cast<off_t>(wb::kMaxSettingsFileBytes);
  const Case cases[] = {
      {"at the limit", limit, true},
      {"a byte over it", limit + 1, false},
      {"1.5 GB", off_t{1536} << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "tervalo.ini";
    // A comment runs to the end of the file; the large file is sparse.
    TempFolder::WriteAll(file, head);
    ASSERT_EQ(::truncate(file.c_str(), c.size), 0);
    ::chmod(file.c_str(), 0600);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const wb::Settings s = wb::Settings::Load(file);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(s.Get("share", "server").has_value(), c.read);
    EXPECT_EQ(s.Secret("share", "password").has_value(), c.read);
    EXPECT_EQ(s.SecretsAllowed(), c.read);
    EXPECT_EQ(s.path(), file);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
  }
}

TEST(Settings, WipingATextOverwritesItsBytes) {
  std::string secret(100, 'p');
  const char* bytes = secret.data();
  wb::WipeText(secret);
  EXPECT_TRUE(secret.empty());
  ASSERT_GE(secret.capacity(), 100u);  // the same room, still the string's
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], '\0') << i;
}

TEST(Settings, AFileNameWithANulOrAControlCharacterIsNotUsable) {
  struct Case {
    std::string value;
    bool usable;
  };
  const Case cases[] = {
      {"", true},
      {"forma.pdf", true},
      {"/srv/hesabat/1EM forması.pdf", true},
      {std::string("forma.pdf\0.png", 14), false},
      {"forma\t.pdf", false},
      {"forma\r.pdf", false},
      {"forma\x1B.pdf", false},
      {"forma\x7F.pdf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::IsUsableFileName(c.value), c.usable) << c.value;
  // A NUL in the file reaches the value whole, where the check sees it.
  const wb::Settings s = wb::Settings::Parse(std::string("[print]\npdf_file = a.pdf\0.png\n", 30));
  ASSERT_EQ(s.Get("print", "pdf_file"), std::string("a.pdf\0.png", 10));
  EXPECT_FALSE(wb::IsUsableFileName(*s.Get("print", "pdf_file")));
}

}  // namespace
