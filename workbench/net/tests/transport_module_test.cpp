// The programs' loader of the transports' module: from the programs' folder it loads
// the module and its transports work; where the module is missing or is no module,
// every use fails the way its transfer fails, and nothing is asked of anyone.
#include "workbench/core/transport_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;

const std::filesystem::path kProgramFolder = WORKBENCH_PROGRAM_FOLDER;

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

TEST(TransportModule, TheProgramsFolderHoldsTheModuleAndItsTransportsWork) {
  wb::TransportLoader loader(kProgramFolder);
  std::string reason;
  const wb::TransportModule* module = loader.Module(reason);
  ASSERT_NE(module, nullptr) << reason;
  // The offer is the module's own, not something of this test program.
  Dl_info where{};
  ASSERT_NE(::dladdr(module, &where), 0);
  EXPECT_EQ(std::filesystem::path(where.dli_fname).filename(), wb::kTransportModuleFile);
  EXPECT_EQ(loader.Module(reason), module);

  // The module's mail client and share speak for themselves: the transfer's own errors.
  wb::ModuleMailTransport mail(loader);
  const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
  EXPECT_FALSE(sent.ok);
  EXPECT_FALSE(sent.error.empty());
  EXPECT_NE(sent.error, wb::kMailClientNotSetUp);

  wb::ModuleShare share(loader);
  const wb::ShareResult connected = share.Connect(ClosedShareFolder(), {"", "user", "secret"});
  EXPECT_EQ(connected.status, wb::ShareStatus::Unreachable);
  EXPECT_EQ(connected.detail.find(std::string(wb::kTransportModuleFile)), std::string::npos) << connected.detail;
  share.Disconnect();
}

TEST(TransportModule, WithoutAModuleEveryUseFailsAsItsTransferFails) {
  TempFolder empty;
  TempFolder notAModule;
  TempFolder::WriteAll(notAModule / std::string(wb::kTransportModuleFile), "not a shared object");
  for (const TempFolder* folder : {&empty, &notAModule}) {
    SCOPED_TRACE(folder->path().string());
    wb::TransportLoader loader(folder->path());
    std::string reason;
    EXPECT_EQ(loader.Module(reason), nullptr);
    EXPECT_NE(reason.find(std::string(wb::kTransportModuleFile)), std::string::npos) << reason;

    // The share is not reached, and there is nothing to copy into or to drop.
    wb::ModuleShare share(loader);
    EXPECT_EQ(share.Connect(ClosedShareFolder(), {"", "user", "secret"}).status, wb::ShareStatus::Unreachable);
    EXPECT_EQ(share.Copy(folder->path() / "unit.stat", "unit.stat").status, wb::ShareStatus::CopyFailed);
    share.Disconnect();

    // The mail send fails as one whose client cannot be set up.
    wb::ModuleMailTransport mail(loader);
    const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error, wb::kMailClientNotSetUp);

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
    NoRequests http;
    TrustNothing signatures;
    UntouchedHost host;
    std::string skipped;
    const auto result = wb::RunUpdateCheckInModule({"https://updates.example.org/program.bin", "key.pem", {}},
                                                   {folder->path(), "program", "download"}, "", &http, &signatures,
                                                   nullptr, host, skipped, loader);
    EXPECT_FALSE(result.has_value());
    EXPECT_NE(skipped.find(std::string(wb::kTransportModuleFile)), std::string::npos) << skipped;
  }
}

}  // namespace
