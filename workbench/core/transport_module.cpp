#include "workbench/core/transport_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace wb {

namespace {

// Writes the image into an anonymous file in memory named file and seals it; -1 with
// the reason.
int ImageInMemory(std::string_view file, TransportImage image, std::string& reason) {
  unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
#ifdef MFD_EXEC
  // Where the system makes such files not executable by default, this one must be.
  flags |= MFD_EXEC;
#endif
  const std::string name(file);
  int fd = ::memfd_create(name.c_str(), flags);
#ifdef MFD_EXEC
  if (fd < 0 && errno == EINVAL) fd = ::memfd_create(name.c_str(), flags & ~MFD_EXEC);
#endif
  if (fd < 0) {
    reason = std::string("yaddaşda fayl yaradıla bilmədi: ") + std::strerror(errno);
    return -1;
  }
  const unsigned char* next = image.data();
  std::size_t left = image.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      reason = std::string("yaddaşdakı fayla yazıla bilmədi: ") + std::strerror(errno);
      ::close(fd);
      return -1;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  // What is loaded is what was written: the file can change no more.
  if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    reason = std::string("yaddaşdakı fayl möhürlənə bilmədi: ") + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

// The loader's error, with the path it was given put back as the module's name.
std::string LoadError(std::string_view file, const std::string& path) {
  const char* error = ::dlerror();
  std::string text = error != nullptr ? error : "yüklənə bilmədi";
  if (text.rfind(path + ": ", 0) == 0) text.erase(0, path.size() + 2);
  return std::string(file) + ": " + text;
}

}  // namespace

std::string_view TransportModuleFile(TransportKind kind) {
  switch (kind) {
    case TransportKind::Share: return kShareModuleFile;
    case TransportKind::MailAndUpdate: return kMailUpdateModuleFile;
    case TransportKind::Sound: return kSoundModuleFile;
  }
  return kMailUpdateModuleFile;
}

void TransportLoader::Carry(TransportImage image) {
  const std::lock_guard lock(mutex_);
  image_ = image;
}

const TransportModule* TransportLoader::Module(std::string& reason) {
  const std::lock_guard lock(mutex_);
  if (!tried_) {
    tried_ = true;
    const std::string file(TransportModuleFile(kind_));
    if (image_.empty()) {
      reason_ = file + ": bu proqramın içində ötürmə modulları yoxdur";
    } else if (const int fd = ImageInMemory(file, image_, reason_); fd < 0) {
      reason_ = file + ": " + reason_;
    } else {
      const std::string path = "/proc/self/fd/" + std::to_string(fd);
      // Local: nothing of the module or of what it links is seen by the program or by
      // another library. Never closed: its objects live until the process ends. Its
      // descriptor stays open with it, so that the name it is loaded under names no
      // module loaded later: the system's loader hands out the object it loaded under
      // a name again for that name.
      void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        reason_ = LoadError(file, path);
        ::close(fd);
      } else {
        using Entry = const TransportModule* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, std::string(kTransportModuleEntry).c_str()));
        module_ = entry != nullptr ? entry() : nullptr;
        if (module_ == nullptr) reason_ = file + ": " + std::string(kTransportModuleEntry) + " yoxdur";
      }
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

TransportLoader& ProgramTransports(TransportKind kind) {
  static TransportLoader loaders[] = {TransportLoader(TransportKind::Share),
                                      TransportLoader(TransportKind::MailAndUpdate),
                                      TransportLoader(TransportKind::Sound)};
  return loaders[static_cast<std::size_t>(kind)];
}

ShareResult ModuleShare::Connect(const ShareFolder& folder, const ShareAccount& account) {
  if (share_ == nullptr) {
    std::string reason;
    const TransportModule* module = loader_.Module(reason);
    if (module == nullptr) return {ShareStatus::NoTransport, reason};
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
  const auto load = [&] { module = loader.Module(skipped); };
  if (guard != nullptr)
    guard->Run(load);
  else
    load();
  if (module == nullptr) return std::nullopt;
  return module->runUpdateCheck(update, files, proxy, http, signatures, guard, host, skipped);
}

}  // namespace wb
