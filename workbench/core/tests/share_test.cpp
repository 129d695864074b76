/*
 * Checks that ShareFolder::FromPath passes the server and port through unchanged and splits a path
 * into its first part, the share, and the rest, the folder.
 */
#include "workbench/core/share.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using wb::ShareFolder;

TEST(ShareFolder, SplitsTheShareFromTheFolder) {
  struct Case {
    std::string path, share, folder;
  };
  // Either separator works; a trailing one is dropped, and a bare share leaves the folder empty.
  const Case cases[] = {
      {"\\public\\Orvest tervalo", "public", "Orvest tervalo"},
      {"\\public\\Orvest yoxlanilimish tervalo", "public", "Orvest yoxlanilimish tervalo"},
      {"/public/a/b/", "public", "a/b"},
      {"\\public", "public", ""},
  };
  for (const Case& c : cases) {
    const ShareFolder f = ShareFolder::FromPath("files", 4450, c.path);
    EXPECT_EQ(f.server, "files");
    EXPECT_EQ(f.port, 4450);
    EXPECT_EQ(f.share, c.share) << c.path;
    EXPECT_EQ(f.folder, c.folder) << c.path;
  }
}

}  // namespace
