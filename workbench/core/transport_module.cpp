#include "workbench/core/transport_module.h"

#include <dlfcn.h>

#include <cstring>
#include <system_error>
#include <utility>

namespace wb {

const char* TransportInterfaces() { return WORKBENCH_TRANSPORT_INTERFACES; }

TransportLoader::TransportLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

const TransportModule* TransportLoader::Module(std::string& reason) {
  const std::lock_guard lock(mutex_);
  if (!tried_) {
    tried_ = true;
    const std::string file = (folder_ / kTransportModuleFile).string();
    // Local: nothing of the module or of what it links is seen by the program or by
    // another library. Never closed: its objects live until the process ends.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      reason_ = error != nullptr ? error : "cannot load " + file;
    } else {
      using Entry = const TransportModule* (*)();
      auto entry = reinterpret_cast<Entry>(::dlsym(handle, std::string(kTransportModuleEntry).c_str()));
      const TransportModule* module = entry != nullptr ? entry() : nullptr;
      if (module == nullptr)
        reason_ = file + ": no " + std::string(kTransportModuleEntry);
      else if (module->interfaces == nullptr || std::strcmp(module->interfaces, TransportInterfaces()) != 0)
        reason_ = file + ": built for other interfaces than this program";
      else
        module_ = module;
    }
  }
  if (module_ == nullptr) reason = reason_;
  return module_;
}

void TransportLoader::Use(const TransportModule& module) {
  const std::lock_guard lock(mutex_);
  tried_ = true;
  module_ = &module;
}

TransportLoader& ProgramTransports() {
  static TransportLoader loader([] {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
  }());
  return loader;
}

ShareResult ModuleShare::Connect(const ShareFolder& folder, const ShareAccount& account) {
  if (share_ == nullptr) {
    std::string reason;
    const TransportModule* module = loader_.Module(reason);
    if (module == nullptr) return {ShareStatus::Unreachable, reason};
    share_ = module->newShare();
  }
  return share_->Connect(folder, account);
}

ShareResult ModuleShare::Copy(const std::filesystem::path& localFile, std::string_view name) {
  if (share_ == nullptr) return {ShareStatus::CopyFailed, "not connected"};
  return share_->Copy(localFile, name);
}

void ModuleShare::Disconnect() {
  if (share_ != nullptr) share_->Disconnect();
}

MailResult ModuleMailTransport::Send(const MailServer& server, const MailMessage& message) {
  if (mail_ == nullptr) {
    std::string reason;
    const TransportModule* module = loader_.Module(reason);
    if (module == nullptr) return {false, std::string(kMailClientNotSetUp)};
    mail_ = module->newMailTransport();
  }
  return mail_->Send(server, message);
}

bool ModuleToneSink::Play(const ToneSamples& tone, std::stop_token stop) {
  if (sink_ == nullptr) {
    std::string reason;
    const TransportModule* module = loader_.Module(reason);
    if (module == nullptr) return false;
    sink_ = module->newToneSink(server_, applicationName_);
  }
  return sink_->Play(tone, std::move(stop));
}

std::optional<UpdateResult> RunUpdateCheckInModule(const UpdateSettings& update, const UpdateFiles& files,
                                                   const std::string& proxy, HttpTransport* http,
                                                   const SignatureCheck* signatures, TransferGuard* guard,
                                                   UpdateHost& host, std::string& skipped, TransportLoader& loader) {
  const TransportModule* module = loader.Module(skipped);
  if (module == nullptr) return std::nullopt;
  return module->runUpdateCheck(update, files, proxy, http, signatures, guard, host, skipped);
}

}  // namespace wb
