#pragma once
// The real share, mail transport, HTTP client, signature check and sound output live
// in three modules, each with the transports that need the same system libraries:
// the share (libworkbench_share.so, libsmbclient), the mail transport and the update
// check with its HTTP client and signature check (libworkbench_mail_update.so,
// libcurl and OpenSSL), and the sound output (libworkbench_sound.so, libpulse). Each
// program carries the modules' bytes inside its own file and loads a module from
// memory the first time a use of its own needs it: a start maps none of those
// libraries, the update check maps no more than an HTTPS request and the signature
// check need, and a copy or an update of the program file brings the transports it
// was built with. A module stays loaded until the process ends.
//
// Where a module cannot be loaded (a system library it links is missing, say), every
// use of it fails the way the transfer itself fails, and says why: the share does not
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

// The carried modules, each by the transports in it.
enum class TransportKind { Share, MailAndUpdate, Sound };

// Each module's name (its file in the build, and the name it is loaded under), and
// the C function in every module that returns its TransportModule, in which the
// members of the other modules' transports are null.
inline constexpr std::string_view kShareModuleFile = "libworkbench_share.so";
inline constexpr std::string_view kMailUpdateModuleFile = "libworkbench_mail_update.so";
inline constexpr std::string_view kSoundModuleFile = "libworkbench_sound.so";
inline constexpr std::string_view kTransportModuleEntry = "workbench_transport_module";
std::string_view TransportModuleFile(TransportKind kind);

// The bytes of the module's shared object, as a program carries them.
using TransportImage = std::span<const unsigned char>;

// Loads one module from the image it carries once, at the first call of Module, from
// any thread. The image is copied into an anonymous file in memory, sealed against
// changes and loaded from there: nothing is read from disk and nothing is looked up on
// a library search path but the system libraries the module links.
class TransportLoader {
 public:
  explicit TransportLoader(TransportKind kind, TransportImage image = {}) : kind_(kind), image_(image) {}
  TransportLoader(const TransportLoader&) = delete;
  TransportLoader& operator=(const TransportLoader&) = delete;

  // The image to load from; the bytes stay where they are for as long as the loader
  // lives. Without one (or after Use) nothing is loaded.
  void Carry(TransportImage image);
  // The module's offer; null when it cannot be loaded, with the reason (which begins
  // with the module's name) in reason.
  const TransportModule* Module(std::string& reason);
  // Serves module instead of loading one (the implementation linked in, in tests).
  void Use(const TransportModule& module);

 private:
  const TransportKind kind_;
  std::mutex mutex_;
  TransportImage image_;
  bool tried_ = false;
  const TransportModule* module_ = nullptr;
  std::string reason_;
};

// The programs' loaders: the modules the running program carries (linked into it
// from workbench/net/carried_transports.cpp).
TransportLoader& ProgramTransports(TransportKind kind);

// The share in the module, made at the first connection.
class ModuleShare final : public Share {
 public:
  explicit ModuleShare(TransportLoader& loader = ProgramTransports(TransportKind::Share)) : loader_(loader) {}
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
  explicit ModuleMailTransport(TransportLoader& loader = ProgramTransports(TransportKind::MailAndUpdate))
      : loader_(loader) {}
  // Without the module: not sent, kMailClientNotSetUp followed by the reason.
  MailResult Send(const MailServer& server, const MailMessage& message) override;

 private:
  TransportLoader& loader_;
  std::unique_ptr<MailTransport> mail_;
};

// The sound server's tone sink in the module, made at the first tone.
class ModuleToneSink final : public ToneSink {
 public:
  ModuleToneSink(std::string server, std::string applicationName,
                 TransportLoader& loader = ProgramTransports(TransportKind::Sound))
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
                                                   TransportLoader& loader = ProgramTransports(
                                                       TransportKind::MailAndUpdate));

}  // namespace wb
