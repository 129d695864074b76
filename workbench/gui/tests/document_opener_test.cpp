/*
 * Tests for XdgDocumentOpener and IsWebAddress. Each test writes a small shell script into a
 * temporary folder, makes it executable and gives its path to the opener as the program to start,
 * so whatever the opener starts shows up as files the script writes. Around each call the tests
 * switch the working directory to that folder, so relative names resolve there and any file a
 * shell would create lands there too. The last test routes Qt's log through a handler, linked to a
 * global vector pointer, to check that a failed start stays silent.
 */
#include "workbench/gui/document_opener.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"

namespace wb::gui {
namespace {

using testing_fakes::TempFolder;

// Waits up to ten seconds for the file to appear.
bool AppearsSoon(const std::filesystem::path& file) {
  // The started program runs on its own, so its record may come after Open returns; 200 tries 50
  // ms apart make up the ten seconds.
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
  // The script writes the argument count on one line, then the first argument with no newline,
  // into a ".part" file and renames it, so the record never appears half written.
  TempFolder::WriteAll(program, "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '" + record.string() +
                                    ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);

  // A name a shell would split, expand and run.
  const std::string name = "yeni cedvel; touch pwned $(touch pwned2) 'x\".doc";
  const std::filesystem::path cwd = std::filesystem::current_path();
  // The relative name resolves against the working directory, which is why the record expects dir
  // / name; the old directory comes back right after.
  std::filesystem::current_path(dir.path());
  XdgDocumentOpener(program.string()).Open(name);
  std::filesystem::current_path(cwd);

  ASSERT_TRUE(AppearsSoon(record));
  // "1\n" shows that exactly one argument arrived: the whole name, made absolute.
  EXPECT_EQ(TempFolder::ReadAll(record), "1\n" + (dir / name).string());
  // These files would appear in dir, the working directory during the call, only if a shell had
  // read the name.
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST(XdgDocumentOpener, AWebAddressIsPassedAsOneArgumentWithoutAShell) {
  TempFolder dir;
  const std::filesystem::path record = dir / "arguments";
  const std::filesystem::path program = dir / "opener.sh";
  TempFolder::WriteAll(program, "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '" + record.string() +
                                    ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);

  // ${IFS} and $(...) are expanded only by a shell, so an unchanged record shows none ran.
  const std::string address = "https://h.example/a;touch${IFS}pwned&b=$(touch${IFS}pwned2)";
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_TRUE(XdgDocumentOpener(program.string()).OpenAddress(address));
  std::filesystem::current_path(cwd);

  ASSERT_TRUE(AppearsSoon(record));
  EXPECT_EQ(TempFolder::ReadAll(record), "1\n" + address);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST(XdgDocumentOpener, OnlyWebAddressesAreOpened) {
  TempFolder dir;
  const std::filesystem::path record = dir / "started";
  const std::filesystem::path program = dir / "opener.sh";
  TempFolder::WriteAll(program, "#!/bin/sh\ntouch '" + record.string() + "'\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
  // Refused here: other schemes, a leading dash, a missing host, a space or newline, an empty
  // string, no scheme at all and a byte outside ASCII.
  for (const char* refused : {"file:///etc/passwd", "ftp://h.example/x", "javascript:alert(1)", "-https://h.example",
                              "https://", "http:///x", "https://h.example/a b", "https://h.example/\n", "", "h.example",
                              "https://h.example/\xc3\xa7"}) {
    EXPECT_FALSE(IsWebAddress(refused)) << refused;
    EXPECT_FALSE(XdgDocumentOpener(program.string()).OpenAddress(refused)) << refused;
  }
  // The scheme matches regardless of case, and a port and query are allowed.
  for (const char* accepted :
       {"https://h.example/brannoc_forma_1.docx", "HTTP://h.example", "http://10.0.0.1:8080/x?a=1"})
    EXPECT_TRUE(IsWebAddress(accepted)) << accepted;
  // Nothing was started for the refused ones (a started program would leave its mark).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The 300 ms pause gives a wrongly started script time to touch the record.
  EXPECT_FALSE(std::filesystem::exists(record));
  // An opener of documents only opens no address.
  struct DocumentsOnly : DocumentOpener {
    // Overriding only Open leaves DocumentOpener's OpenAddress, which returns false.
    void Open(const std::filesystem::path&) override {}
  } documentsOnly;
  EXPECT_FALSE(documentsOnly.OpenAddress("https://h.example/x"));
}

// The messages Qt logs while a test runs.
std::vector<std::string>* loggedMessages = nullptr;

// Messages are kept only while loggedMessages points at a test's vector; otherwise they are
// dropped.
void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (loggedMessages != nullptr) loggedMessages->push_back(message.toStdString());
}

TEST(XdgDocumentOpener, AProgramThatCannotBeStartedIsNotReported) {
  std::vector<std::string> messages;
  loggedMessages = &messages;
  // The previous handler is kept so it can be put back before the vector goes out of scope.
  const QtMessageHandler previous = qInstallMessageHandler(&RecordMessage);
  XdgDocumentOpener opener("/nonexistent/xdg-open");
  EXPECT_NO_THROW(opener.Open("/tmp/x.doc"));
  // The address is accepted: whether its program started is not told.
  EXPECT_TRUE(opener.OpenAddress("https://h.example/x"));
  qInstallMessageHandler(previous);
  loggedMessages = nullptr;
  // front() is evaluated only when the expectation fails, that is when the vector is not empty.
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace wb::gui
