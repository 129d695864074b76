#include "workbench/system/module_image.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wb {

namespace {

// Writes the image into an anonymous file in memory named file and seals it; -1 with
// the reason.
int ImageInMemory(std::string_view file, ModuleImage image, std::string& reason) {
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

void* LoadModuleImage(std::string_view file, ModuleImage image, std::string_view entry, std::string& reason) {
  const int fd = ImageInMemory(file, image, reason);
  if (fd < 0) {
    reason = std::string(file) + ": " + reason;
    return nullptr;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  // The descriptor stays open with the object, so that the name it is loaded under
  // names no object loaded later: the system's loader hands out the object it loaded
  // under a name again for that name.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    reason = LoadError(file, path);
    ::close(fd);
    return nullptr;
  }
  void* symbol = ::dlsym(handle, std::string(entry).c_str());
  if (symbol == nullptr) reason = std::string(file) + ": " + std::string(entry) + " yoxdur";
  return symbol;
}

}  // namespace wb
