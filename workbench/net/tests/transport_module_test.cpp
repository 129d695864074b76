// The programs' loaders of the transports' modules: a program loads each module it
// carries from memory at the first use of its own and its transports work; where one
// cannot be loaded, every use of it fails the way its transfer fails and says why, and
// nothing is asked of anyone.
#include "workbench/core/transport_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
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

// The carried images (carried_transports.cpp, linked into this test program as into
// the programs).
extern "C" {
extern const unsigned char workbench_share_image[], workbench_share_image_end[];
extern const unsigned char workbench_mail_update_image[], workbench_mail_update_image_end[];
extern const unsigned char workbench_sound_image[], workbench_sound_image_end[];
}

std::vector<unsigned char> CarriedImage(wb::TransportKind kind) {
  switch (kind) {
    case wb::TransportKind::Share: return {workbench_share_image, workbench_share_image_end};
    case wb::TransportKind::Sound: return {workbench_sound_image, workbench_sound_image_end};
    case wb::TransportKind::MailAndUpdate: break;
  }
  return {workbench_mail_update_image, workbench_mail_update_image_end};
}

std::string MemoryMap() {
  std::ifstream in("/proc/self/maps");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Which of the modules are mapped, as "share", "mail_update" and "sound" in that order.
std::vector<std::string> ModulesMapped() {
  const std::string maps = MemoryMap();
  std::vector<std::string> mapped;
  for (const auto& [kind, name] : {std::pair{wb::TransportKind::Share, "share"},
                                   std::pair{wb::TransportKind::MailAndUpdate, "mail_update"},
                                   std::pair{wb::TransportKind::Sound, "sound"}})
    if (maps.find("/memfd:" + std::string(wb::TransportModuleFile(kind))) != std::string::npos) mapped.push_back(name);
  return mapped;
}

// Answers no request: the size request fails.
class NoAnswer : public NoRequests {
 public:
  wb::HeadResult Head(const std::string&, const wb::TransferLimits&) override { return {false, -1, "refused"}; }
};

// A transfer guard that runs each transfer on a thread of its own, and counts them.
class ThreadGuard : public wb::TransferGuard {
 public:
  void Run(const std::function<void()>& transfer) override {
    ++runs;
    std::thread(transfer).join();
  }
  void Post(std::function<void()> work) override { work(); }
  int runs = 0;
};

TEST(TransportModule, EachModuleIsLoadedFromWhatTheProgramCarriesAtTheFirstUseOfItsOwn) {
  EXPECT_EQ(ModulesMapped(), std::vector<std::string>{}) << "loaded before use";

  // The update check loads the mail and update module, where its requests run.
  TempFolder folder;
  NoAnswer http;
  TrustNothing signatures;
  UntouchedHost host;
  ThreadGuard guard;
  std::string skipped;
  const auto checked = wb::RunUpdateCheckInModule({"https://updates.example.org/program.bin", "key.pem", {}},
                                                  {folder.path(), "program", "download"}, "", &http, &signatures,
                                                  &guard, host, skipped);
  ASSERT_TRUE(checked.has_value()) << skipped;
  EXPECT_EQ(checked->outcome, wb::UpdateOutcome::NoAnswer);
  EXPECT_EQ(guard.runs, 3);  // the module's load, the check's set-up, the size request
  EXPECT_EQ(ModulesMapped(), std::vector<std::string>{"mail_update"});

  std::string reason;
  const wb::TransportModule* module = wb::ProgramTransports(wb::TransportKind::MailAndUpdate).Module(reason);
  ASSERT_NE(module, nullptr) << reason;
  EXPECT_EQ(wb::ProgramTransports(wb::TransportKind::MailAndUpdate).Module(reason), module);
  // The offer is the module's own code, not this test program's, and it was loaded
  // from memory: no file of that name is read from anywhere.
  Dl_info where{}, program{};
  ASSERT_NE(::dladdr(module, &where), 0);
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&CarriedImage), &program), 0);
  EXPECT_NE(where.dli_fbase, program.dli_fbase);
  const std::string maps = MemoryMap();
  for (const wb::TransportKind kind :
       {wb::TransportKind::Share, wb::TransportKind::MailAndUpdate, wb::TransportKind::Sound})
    EXPECT_EQ(maps.find("/" + std::string(wb::TransportModuleFile(kind))), std::string::npos) << maps;

  // The module's mail client speaks for itself: the transfer's own errors.
  wb::ModuleMailTransport mail;
  const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
  EXPECT_FALSE(sent.ok);
  EXPECT_FALSE(sent.error.empty());
  EXPECT_EQ(sent.error.find(std::string(wb::kMailClientNotSetUp)), std::string::npos) << sent.error;
  EXPECT_EQ(ModulesMapped(), std::vector<std::string>{"mail_update"});

  // The first connection to the share loads the share's module, and its share speaks
  // for itself.
  wb::ModuleShare share;
  const wb::ShareResult connected = share.Connect(ClosedShareFolder(), {"", "user", "secret"});
  EXPECT_EQ(connected.status, wb::ShareStatus::Unreachable);
  EXPECT_EQ(connected.detail.find(std::string(wb::kShareModuleFile)), std::string::npos) << connected.detail;
  share.Disconnect();
  EXPECT_EQ(ModulesMapped(), (std::vector<std::string>{"share", "mail_update"}));

  // The first tone loads the sound's module (no sound server answers here).
  wb::ModuleToneSink sink("unix:" + (folder / "no-server").string(), "workbench");
  EXPECT_FALSE(sink.Play(wb::SampleTone(300, 50), {}));
  EXPECT_EQ(ModulesMapped(), (std::vector<std::string>{"share", "mail_update", "sound"}));
}

// The image of kind with the system library needed (its file name as the image names
// it) renamed to one no system has: its letter before ".so" becomes a q.
std::vector<unsigned char> ImageNeedingAMissingLibrary(wb::TransportKind kind, const std::string& needed) {
  std::vector<unsigned char> image = CarriedImage(kind);
  const std::string name = needed + std::string(1, '\0');
  const auto at = std::search(image.begin(), image.end(), name.begin(), name.end());
  EXPECT_NE(at, image.end()) << needed;
  if (at != image.end()) at[static_cast<std::ptrdiff_t>(needed.find(".so")) - 1] = 'q';
  return image;
}

// Every use of a module that cannot be loaded fails as its transfer fails, and says
// why (reason); nothing is asked of anyone.
void ExpectEveryUseFails(wb::TransportKind kind, wb::TransportLoader& loader, const std::string& reason) {
  switch (kind) {
    case wb::TransportKind::Share: {
      // The share is not reached, says why, and there is nothing to copy into or to drop.
      wb::ModuleShare share(loader);
      const wb::ShareResult connected = share.Connect(ClosedShareFolder(), {"", "user", "secret"});
      EXPECT_EQ(connected.status, wb::ShareStatus::NoTransport);
      EXPECT_EQ(connected.detail, reason);
      EXPECT_EQ(share.Copy("unit.stat", "unit.stat").status, wb::ShareStatus::CopyFailed);
      share.Disconnect();
      break;
    }
    case wb::TransportKind::MailAndUpdate: {
      // The mail send fails as one whose client cannot be set up, and says why.
      wb::ModuleMailTransport mail(loader);
      const wb::MailResult sent = mail.Send(ClosedMailServer(), Message());
      EXPECT_FALSE(sent.ok);
      EXPECT_EQ(sent.error, std::string(wb::kMailClientNotSetUp) + ": " + reason);

      // No update check runs: nothing is asked of the network or of the window.
      TempFolder folder;
      NoRequests http;
      TrustNothing signatures;
      UntouchedHost host;
      std::string skipped;
      const auto result = wb::RunUpdateCheckInModule({"https://updates.example.org/program.bin", "key.pem", {}},
                                                     {folder.path(), "program", "download"}, "", &http,
                                                     &signatures, nullptr, host, skipped, loader);
      EXPECT_FALSE(result.has_value());
      EXPECT_EQ(skipped, reason);
      break;
    }
    case wb::TransportKind::Sound: {
      // A beep rings the bell instead, once.
      std::atomic<int> bells = 0;
      {
        wb::ModuleToneSink sink("", "workbench", loader);
        wb::QueuedBeeper beeper(sink, [&] { ++bells; });
        beeper.Beep(440, 100);
        ASSERT_TRUE(beeper.WaitUntilQuiet(60s));
      }
      EXPECT_EQ(bells, 1);
      break;
    }
  }
}

TEST(TransportModule, AModuleThatCannotBeLoadedSaysWhyAndEveryUseFailsAsItsTransferFails) {
  std::string notElf;
  while (notElf.size() < 4096) notElf += "not a shared object\n";
  const wb::TransportImage notShared{reinterpret_cast<const unsigned char*>(notElf.data()), notElf.size()};
  const std::vector<unsigned char> missingSmbclient =
      ImageNeedingAMissingLibrary(wb::TransportKind::Share, "libsmbclient.so.0");
  const std::vector<unsigned char> missingCurl =
      ImageNeedingAMissingLibrary(wb::TransportKind::MailAndUpdate, "libcurl.so.4");
  const std::vector<unsigned char> missingPulse =
      ImageNeedingAMissingLibrary(wb::TransportKind::Sound, "libpulse.so.0");
  const struct {
    const char* name;
    wb::TransportKind kind;
    wb::TransportImage image;
    const char* why;
  } cases[] = {
      {"the share: nothing carried", wb::TransportKind::Share, {}, "bu proqramın içində ötürmə modulları yoxdur"},
      {"mail and update: nothing carried", wb::TransportKind::MailAndUpdate, {}, "bu proqramın içində ötürmə modulları yoxdur"},
      {"the sound: nothing carried", wb::TransportKind::Sound, {}, "bu proqramın içində ötürmə modulları yoxdur"},
      {"the share: not a shared object", wb::TransportKind::Share, notShared, "invalid ELF header"},
      {"mail and update: not a shared object", wb::TransportKind::MailAndUpdate, notShared, "invalid ELF header"},
      {"the sound: not a shared object", wb::TransportKind::Sound, notShared, "invalid ELF header"},
      {"the share: libsmbclient missing", wb::TransportKind::Share, missingSmbclient,
       "libsmbclienq.so.0: cannot open shared object file"},
      {"mail and update: libcurl missing", wb::TransportKind::MailAndUpdate, missingCurl,
       "libcurq.so.4: cannot open shared object file"},
      {"the sound: libpulse missing", wb::TransportKind::Sound, missingPulse,
       "libpulsq.so.0: cannot open shared object file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wb::TransportLoader loader(c.kind, c.image);
    std::string reason;
    EXPECT_EQ(loader.Module(reason), nullptr);
    EXPECT_EQ(reason.rfind(std::string(wb::TransportModuleFile(c.kind)) + ": ", 0), 0u) << reason;
    EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
    EXPECT_EQ(reason.find("/proc/self/fd"), std::string::npos) << reason;
    ExpectEveryUseFails(c.kind, loader, reason);
  }
}

}  // namespace
