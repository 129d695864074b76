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

}  // namespace
