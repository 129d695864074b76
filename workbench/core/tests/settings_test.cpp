#include "workbench/core/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
