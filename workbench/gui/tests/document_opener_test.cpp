#include "workbench/gui/document_opener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/temp_folder.h"

namespace wb::gui {
namespace {

using testing_fakes::TempFolder;

// Waits up to ten seconds for the file to appear.
bool AppearsSoon(const std::filesystem::path& file) {
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(XdgDocumentOpener, PassesTheAbsolutePathAsOneArgumentWithoutAShell) {
  TempFolder dir;
  // A stand-in for xdg-open that records its arguments.
  const std::filesystem::path record = dir / "arguments";
  const std::filesystem::path program = dir / "opener.sh";
  TempFolder::WriteAll(program, "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '" + record.string() +
                                    ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);

  // A name a shell would split, expand and run.
  const std::string name = "yeni cedvel; touch pwned $(touch pwned2) 'x\".doc";
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  XdgDocumentOpener(program.string()).Open(name);
  std::filesystem::current_path(cwd);

  ASSERT_TRUE(AppearsSoon(record));
  EXPECT_EQ(TempFolder::ReadAll(record), "1\n" + (dir / name).string());
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST(XdgDocumentOpener, AProgramThatCannotBeStartedIsNotReported) {
  XdgDocumentOpener("/nonexistent/xdg-open").Open("/tmp/x.doc");
}

}  // namespace
}  // namespace wb::gui
