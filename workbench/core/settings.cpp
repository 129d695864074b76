#include "workbench/core/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "workbench/system/file_io.h"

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

constexpr std::string_view kSecretKey = "password";

// The whole text of a regular file of at most kMaxSettingsFileBytes into text, with
// its mode; nothing when the file does not open, is anything else (a FIFO, a folder,
// a device: the open does not wait for a writer) or is larger. The size is the
// opened file's, taken before a byte is read, and no read goes past the limit. The
// text is read into room made once, and wiped there once it is copied out, so no copy
// of it is left behind.
std::optional<mode_t> ReadRegularFile(const std::filesystem::path& path, std::string& text) {
  ReadableFile file(path);
  if (!file.IsOpen() || file.Size() > kMaxSettingsFileBytes) return std::nullopt;
  // One byte more than the limit tells a file that grew since. The room is taken
  // without being written, so that only what the file fills of it is touched (a
  // settings file of a few hundred bytes costs no megabyte of zeros).
  const std::size_t room = kMaxSettingsFileBytes + 1;
  const std::unique_ptr<std::byte[]> buffer(new std::byte[room]);
  const std::optional<std::size_t> read = file.Read({buffer.get(), room});
  // A failed read: nothing of it is used.
  const std::size_t length = read.value_or(room);
  const bool whole = length <= kMaxSettingsFileBytes;
  if (whole) text.assign(reinterpret_cast<const char*>(buffer.get()), length);
  ::explicit_bzero(buffer.get(), length);
  if (!whole) return std::nullopt;
  return static_cast<mode_t>(file.Mode());
}

}  // namespace

bool IsUsableFileName(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::string UnusableFileNameText(std::string_view setting) {
  return std::string(setting) + " ayarındakı fayl adında idarəetmə simvolu var";
}

void WipeText(std::string& text) {
  if (!text.empty()) ::explicit_bzero(text.data(), text.size());
  text.clear();
}

Settings::~Settings() {
  for (auto& [key, value] : values_) WipeText(value);
}

Settings Settings::Parse(std::string_view text) {
  Settings settings;
  settings.ParseInto(text, true);
  return settings;
}

void Settings::ParseInto(std::string_view text, bool keepSecrets) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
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
    const std::string_view key = Trim(line.substr(0, equals));
    if (!keepSecrets && Lower(key) == kSecretKey) continue;
    // Into the value's own place: no temporary copy of it is left behind.
    std::string& value = values_[KeyOf(section, key)];
    WipeText(value);
    value.assign(Trim(line.substr(equals + 1)));
  }
}

Settings Settings::Load(const std::filesystem::path& path) {
  Settings settings;
  settings.path_ = path;
  std::string text;
  const std::optional<mode_t> mode = ReadRegularFile(path, text);
  if (!mode) return settings;
  // The mode first: a file others may read gives no secrets, so none is kept.
  settings.secretsAllowed_ = (*mode & 077) == 0;
  settings.ParseInto(text, settings.secretsAllowed_);
  WipeText(text);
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
