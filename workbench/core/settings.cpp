#include "workbench/core/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

namespace wb {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string KeyOf(std::string_view section, std::string_view key) { return Lower(section) + "/" + Lower(key); }

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The whole text of a regular file, with its mode; nothing when the file does not
// open or is anything else (a FIFO, a folder, a device): the open does not wait
// for a writer, and the mode is the opened file's.
std::optional<std::pair<std::string, mode_t>> ReadRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  std::optional<std::pair<std::string, mode_t>> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string text;
    char buffer[4096];
    bool failed = false;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (!failed) result.emplace(std::move(text), st.st_mode);
  }
  ::close(fd);
  return result;
}

}  // namespace

Settings Settings::Parse(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  Settings settings;
  std::string section;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    settings.values_[KeyOf(section, Trim(line.substr(0, equals)))] = std::string(Trim(line.substr(equals + 1)));
  }
  return settings;
}

Settings Settings::Load(const std::filesystem::path& path) {
  const auto file = ReadRegularFile(path);
  if (!file) {
    Settings empty;
    empty.path_ = path;
    return empty;
  }
  Settings settings = Parse(file->first);
  settings.path_ = path;
  settings.secretsAllowed_ = (file->second & 077) == 0;
  return settings;
}

std::optional<std::string> Settings::Get(std::string_view section, std::string_view key) const {
  const auto it = values_.find(KeyOf(section, key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
  return Get(section, key).value_or(std::string(fallback));
}

std::optional<std::string> Settings::Secret(std::string_view section, std::string_view key) const {
  if (!secretsAllowed_) return std::nullopt;
  return Get(section, key);
}

}  // namespace wb
