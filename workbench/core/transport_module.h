#pragma once
// The real share, mail transport, HTTP client, signature check and sound output live
// in a module of their own (libworkbench_transports.so), which links libsmbclient,
// libcurl, OpenSSL and libpulse. Each program carries the module's bytes inside its own
// file and loads them from memory the first time a send, an update check or a beep
// needs them, so that a start maps none of those libraries, and a copy or an update of
// the program file brings the transports it was built with. The module stays loaded
// until the process ends.
//
// Where the module cannot be loaded (a system library it links is missing, say),
// every use fails the way the transfer itself fails, and says why: the share does not
// connect, the mail client cannot be set up, no update check runs, and a tone does not
// sound (the beeper rings the bell instead).
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/core/mail_transport.h"
#include "workbench/core/self_update.h"
#include "workbench/core/share.h"
#include "workbench/core/tones.h"
#include "workbench/core/transfer_guard.h"

namespace wb {

// What the module offers. Objects made by it are destroyed through their virtual
// destructors, which run the module's code.
struct TransportModule {
  std::unique_ptr<Share> (*newShare)() = nullptr;
  std::unique_ptr<MailTransport> (*newMailTransport)() = nullptr;
  // server and applicationName as the sound server's tone sink takes them.
  std::unique_ptr<ToneSink> (*newToneSink)(const std::string& server, const std::string& applicationName) = nullptr;
  // The update check of the settings (workbench/net/update_check.h): the requests
  // through proxy (empty: none) under guard (null: inline); http and signatures
  // stand in for the real ones when not null.
  std::optional<UpdateResult> (*runUpdateCheck)(const UpdateSettings& update, const UpdateFiles& files,
                                                const std::string& proxy, HttpTransport* http,
                                                const SignatureCheck* signatures, TransferGuard* guard,
                                                UpdateHost& host, std::string& skipped) = nullptr;
};

// The module's name (its file in the build, and the name it is loaded under), and the
// C function in it that returns its TransportModule.
inline constexpr std::string_view kTransportModuleFile = "libworkbench_transports.so";
inline constexpr std::string_view kTransportModuleEntry = "workbench_transport_module";

// The bytes of the module's shared object, as a program carries them.
using TransportImage = std::span<const unsigned char>;

// Loads the module from the image it carries once, at the first call of Module, from
// any thread. The image is copied into an anonymous file in memory, sealed against
// changes and loaded from there: nothing is read from disk and nothing is looked up on
// a library search path but the system libraries the module links.
class TransportLoader {
 public:
  TransportLoader() = default;
  explicit TransportLoader(TransportImage image) : image_(image) {}
  TransportLoader(const TransportLoader&) = delete;
  TransportLoader& operator=(const TransportLoader&) = delete;

  // The image to load from; the bytes stay where they are for as long as the loader
  // lives. Without one (or after Use) nothing is loaded.
  void Carry(TransportImage image);
  // The module's offer; null when it cannot be loaded, with the reason in reason.
  const TransportModule* Module(std::string& reason);
  // Serves module instead of loading one (the implementation linked in, in tests).
  void Use(const TransportModule& module);

 private:
  std::mutex mutex_;
  TransportImage image_;
  bool tried_ = false;
  const TransportModule* module_ = nullptr;
  std::string reason_;
};

// The programs' loader: the module the running program carries (linked into it from
// workbench/net/carried_transports.cpp).
TransportLoader& ProgramTransports();

// The share in the module, made at the first connection.
class ModuleShare final : public Share {
 public:
  explicit ModuleShare(TransportLoader& loader = ProgramTransports()) : loader_(loader) {}
  // Without the module: ShareStatus::NoTransport, with the reason as its detail.
  ShareResult Connect(const ShareFolder& folder, const ShareAccount& account) override;
  ShareResult Copy(const std::filesystem::path& localFile, std::string_view name) override;
  void Disconnect() override;

 private:
  TransportLoader& loader_;
  std::unique_ptr<Share> share_;
};

// The mail transport in the module, made at the first send.
class ModuleMailTransport final : public MailTransport {
 public:
  explicit ModuleMailTransport(TransportLoader& loader = ProgramTransports()) : loader_(loader) {}
  // Without the module: not sent, kMailClientNotSetUp followed by the reason.
  MailResult Send(const MailServer& server, const MailMessage& message) override;

 private:
  TransportLoader& loader_;
  std::unique_ptr<MailTransport> mail_;
};

// The sound server's tone sink in the module, made at the first tone.
class ModuleToneSink final : public ToneSink {
 public:
  ModuleToneSink(std::string server, std::string applicationName, TransportLoader& loader = ProgramTransports())
      : loader_(loader), server_(std::move(server)), applicationName_(std::move(applicationName)) {}
  // Without the module no tone sounds (false).
  bool Play(const ToneSamples& tone, std::stop_token stop) override;

 private:
  TransportLoader& loader_;
  std::string server_, applicationName_;
  std::unique_ptr<ToneSink> sink_;
};

// TransportModule::runUpdateCheck of the loader's module, which is loaded under guard
// as the requests run (null: on the calling thread), so that a window goes on while it
// loads; without the module no check runs (nothing, with the reason in skipped), and
// no request is made.
std::optional<UpdateResult> RunUpdateCheckInModule(const UpdateSettings& update, const UpdateFiles& files,
                                                   const std::string& proxy, HttpTransport* http,
                                                   const SignatureCheck* signatures, TransferGuard* guard,
                                                   UpdateHost& host, std::string& skipped,
                                                   TransportLoader& loader = ProgramTransports());

}  // namespace wb
