// The programs' loader of the transports' module: a program loads the module it
// carries from memory and its transports work; where it cannot be loaded, every use
// fails the way its transfer fails and says why, and nothing is asked of anyone.
#include "workbench/core/transport_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;

wb::MailServer ClosedMailServer() {
  wb::MailServer server;
  server.host = "127.0.0.1";
  server.port = testing_peers::FreeLoopbackPort();
  server.timeout = 10s;
  return server;
}

wb::ShareFolder ClosedShareFolder() {
  return wb::ShareFolder::FromPath("127.0.0.1", testing_peers::FreeLoopbackPort(), "\\public\\reports");
}

wb::MailMessage Message() {
  wb::MailMessage message;
  message.from = "unit@example.org";
  message.to = "centre@example.org";
  message.subject = "report";
  message.bodyText = "text";
  return message;
}

// Asks nothing of the network: any request fails the test.
class NoRequests : public wb::HttpTransport {
 public:
  wb::HeadResult Head(const std::string&, const wb::TransferLimits&) override {
    ADD_FAILURE() << "a request was made";
    return {};
  }
  wb::GetResult Get(const std::string&, const wb::BodySink&, const wb::TransferProgress&,
                    const wb::TransferLimits&) override {
    ADD_FAILURE() << "a request was made";
    return {};
  }
};

class TrustNothing : public wb::SignatureCheck {
 public:
  bool VerifyFile(const std::filesystem::path&, std::string_view, std::string& error) const override {
    error = "untrusted";
    return false;
  }
};

// Fails the test on anything the update asks of the window.
class UntouchedHost : public wb::UpdateHost {
 public:
  void Lock() override { ADD_FAILURE() << "locked"; }
  void Unlock() override { ADD_FAILURE() << "unlocked"; }
  void Withdraw() override { ADD_FAILURE() << "withdrawn"; }
  void WorkBegin(std::int64_t) override { ADD_FAILURE() << "work began"; }
  void Work(std::int64_t) override { ADD_FAILURE() << "work"; }
  bool StartProgram(const std::filesystem::path&) override {
    ADD_FAILURE() << "started";
    return false;
  }
  void Terminate() override { ADD_FAILURE() << "terminated"; }
};

// The carried image (carried_transports.cpp, linked into this test program as into
// the programs).
extern "C" {
extern const unsigned char workbench_transports_image[];
extern const unsigned char workbench_transports_image_end[];
}

std::vector<unsigned char> CarriedImage() { return {workbench_transports_image, workbench_transports_image_end}; }

std::string MemoryMap() {
  std::ifstream in("/proc/self/maps");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TransportModule, TheProgramLoadsTheModuleItCarriesAndItsTransportsWork) {
  EXPECT_EQ(MemoryMap().find(std::string(wb::kTransportModuleFile)), std::string::npos) << "loaded before use";
  std::string reason;
  const wb::TransportModule* module = wb::ProgramTransports().Module(reason);
  ASSERT_NE(module, nullptr) << reason;
  EXPECT_EQ(wb::ProgramTransports().Module(reason), module);
  // The offer is the module's own code, not this test program's, and it was loaded
  // from memory: no file of that name is read from anywhere.
  Dl_info where{}, program{};
  ASSERT_NE(::dladdr(module, &where), 0);
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&CarriedImage), &program), 0);
  EXPECT_NE(where.dli_fbase, program.dli_fbase);
  const std::string maps = MemoryMap();
  EXPECT_NE(maps.find("/memfd:" + std::string(wb::kTransportModuleFile)), std::string::npos) << maps;
  EXPECT_EQ(maps.find("/" + std::string(wb::kTransportModuleFile)), std::string::npos) << maps;

  // The module's mail client and share speak for themselves: the transfer's own errors.
  wb::ModuleMailTransport mail;
  const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
  EXPECT_FALSE(sent.ok);
  EXPECT_FALSE(sent.error.empty());
  EXPECT_EQ(sent.error.find(std::string(wb::kMailClientNotSetUp)), std::string::npos) << sent.error;

  wb::ModuleShare share;
  const wb::ShareResult connected = share.Connect(ClosedShareFolder(), {"", "user", "secret"});
  EXPECT_EQ(connected.status, wb::ShareStatus::Unreachable);
  EXPECT_EQ(connected.detail.find(std::string(wb::kTransportModuleFile)), std::string::npos) << connected.detail;
  share.Disconnect();
}

// The image with one of the system libraries it links renamed to one no system has.
std::vector<unsigned char> ImageNeedingAMissingLibrary() {
  std::vector<unsigned char> image = CarriedImage();
  const std::string needed("libsmbclient.so.0\0", 18);
  const auto at = std::search(image.begin(), image.end(), needed.begin(), needed.end());
  EXPECT_NE(at, image.end());
  if (at != image.end()) at[11] = 'q';
  return image;
}

TEST(TransportModule, AModuleThatCannotBeLoadedSaysWhyAndEveryUseFailsAsItsTransferFails) {
  std::string notElf;
  while (notElf.size() < 4096) notElf += "not a shared object\n";
  const std::vector<unsigned char> missingLibrary = ImageNeedingAMissingLibrary();
  const struct {
    const char* name;
    wb::TransportImage image;
    const char* why;
  } cases[] = {
      {"nothing carried", {}, "bu proqramın içində ötürmə modulları yoxdur"},
      {"not a shared object", {reinterpret_cast<const unsigned char*>(notElf.data()), notElf.size()}, "invalid ELF header"},
      {"a system library missing", missingLibrary, "libsmbclienq.so.0: cannot open shared object file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wb::TransportLoader loader(c.image);
    std::string reason;
    EXPECT_EQ(loader.Module(reason), nullptr);
    EXPECT_EQ(reason.rfind(std::string(wb::kTransportModuleFile) + ": ", 0), 0u) << reason;
    EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
    EXPECT_EQ(reason.find("/proc/self/fd"), std::string::npos) << reason;

    // The share is not reached, says why, and there is nothing to copy into or to drop.
    wb::ModuleShare share(loader);
    const wb::ShareResult connected = share.Connect(ClosedShareFolder(), {"", "user", "secret"});
    EXPECT_EQ(connected.status, wb::ShareStatus::NoTransport);
    EXPECT_EQ(connected.detail, reason);
    EXPECT_EQ(share.Copy("unit.stat", "unit.stat").status, wb::ShareStatus::CopyFailed);
    share.Disconnect();

    // The mail send fails as one whose client cannot be set up, and says why.
    wb::ModuleMailTransport mail(loader);
    const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error, std::string(wb::kMailClientNotSetUp) + ": " + reason);

    // A beep rings the bell instead, once.
    std::atomic<int> bells = 0;
    {
      wb::ModuleToneSink sink("", "workbench", loader);
      wb::QueuedBeeper beeper(sink, [&] { ++bells; });
      beeper.Beep(440, 100);
      ASSERT_TRUE(beeper.WaitUntilQuiet(60s));
    }
    EXPECT_EQ(bells, 1);

    // No update check runs: nothing is asked of the network or of the window.
    TempFolder folder;
    NoRequests http;
    TrustNothing signatures;
    UntouchedHost host;
    std::string skipped;
    const auto result = wb::RunUpdateCheckInModule({"https://updates.example.org/program.bin", "key.pem", {}},
                                                   {folder.path(), "program", "download"}, "", &http, &signatures,
                                                   nullptr, host, skipped, loader);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(skipped, reason);
  }
}

}  // namespace
