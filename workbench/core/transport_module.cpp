/*
 * Loads each carried module at most once and builds the transports from it when they are first
 * used. TransportLoader::Module makes the single attempt under its mutex and caches either the
 * module's offer or the reason it failed. The Module* wrappers call it on first use, keep the
 * object the module makes, and turn a missing module into their own failure result.
 * ProgramTransports holds one loader per kind for the whole process.
 */
#include "workbench/core/transport_module.h"

#include <utility>

#include "workbench/system/module_image.h"

namespace wb {


std::string_view TransportModuleFile(TransportKind kind) {
  switch (kind) {
    case TransportKind::Share: return kShareModuleFile;
    case TransportKind::MailAndUpdate: return kMailUpdateModuleFile;
    case TransportKind::Sound: return kSoundModuleFile;
  }
  // Reached only for a value outside the enumerators, since every listed case returns.
  return kMailUpdateModuleFile;
}

void TransportLoader::Carry(TransportImage image) {
  const std::lock_guard lock(mutex_);
  image_ = image;
}

const TransportModule* TransportLoader::Module(std::string& reason) {
  const std::lock_guard lock(mutex_);
  // tried_ limits this to one attempt. A failed load is never retried, and a Carry after the first
  // call, or after Use, changes nothing.
  if (!tried_) {
    tried_ = true;
    const std::string file(TransportModuleFile(kind_));
    if (image_.empty()) {
      reason_ = file + ": bu proqramın içində ötürmə modulları yoxdur";
    } else if (void* symbol = LoadModuleImage(file, image_, kTransportModuleEntry, reason_)) {
      using Entry = const TransportModule* (*)();
      // The symbol is the module's entry function. A null offer from it is recorded as the entry
      // being absent.
      module_ = reinterpret_cast<Entry>(symbol)();
      if (module_ == nullptr) reason_ = file + ": " + std::string(kTransportModuleEntry) + " yoxdur";
    }
  }
  // reason is written only on failure, so the caller's string stays untouched when a module is
  // returned.
  if (module_ == nullptr) reason = reason_;
  return module_;
}

void TransportLoader::Use(const TransportModule& module) {
  const std::lock_guard lock(mutex_);
  tried_ = true;
  module_ = &module;
}

TransportLoader& ProgramTransports(TransportKind kind) {
  static TransportLoader loaders[] = {TransportLoader(TransportKind::Share),
                                      TransportLoader(TransportKind::MailAndUpdate),
                                      TransportLoader(TransportKind::Sound)};
  // Indexing works because the array order matches the enumerators' values 0, 1 and 2.
  return loaders[static_cast<std::size_t>(kind)];
}

ShareResult ModuleShare::Connect(const ShareFolder& folder, const ShareAccount& account) {
  if (share_ == nullptr) {
    std::string reason;
    const TransportModule* module = loader_.Module(reason);
    // Until a share is made, each Connect asks the loader again and receives the same cached
    // reason.
    if (module == nullptr) return {ShareStatus::NoTransport, reason};
    share_ = module->newShare();
  }
  return share_->Connect(folder, account);
}

ShareResult ModuleShare::Copy(const std::filesystem::path& localFile, std::string_view name) {
  // A Copy before a Connect that made the share fails without touching the loader.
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
    if (module == nullptr) return {false, std::string(kMailClientNotSetUp) + ": " + reason};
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
  const TransportModule* module = nullptr;
  // Loading can map system libraries, so it runs under the guard as the requests do. skipped
  // receives the reason when loading fails.
  const auto load = [&] { module = loader.Module(skipped); };
  if (guard != nullptr)
    guard->Run(load);
  else
    load();
  if (module == nullptr) return std::nullopt;
  return module->runUpdateCheck(update, files, proxy, http, signatures, guard, host, skipped);
}

}  // namespace wb
