#pragma once
// The program's settings file (tervalo.ini, brannoc.ini): sections of key = value
// lines. Secrets in it are read only while neither group nor others may read it.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// No real settings file comes near this size; a larger file is not read.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// Overwrites the bytes of text and empties it, so that what it held (a password,
// a settings file's text) does not linger in freed memory.
void WipeText(std::string& text);

// Whether the value of a setting that names a file can be used as a file name: it
// holds no NUL byte and no other control character (the system would cut such a
// name short at its NUL and use another file than the one written).
bool IsUsableFileName(std::string_view value);
// Why such a value is refused, for the command's message: the setting as the
// message names it, and what is wrong with it.
std::string UnusableFileNameText(std::string_view setting);

class Settings {
 public:
  // Reads the file; a missing or unreadable file, anything that is not a regular
  // file (a FIFO, a folder, a device: never waited for) and a file larger than
  // kMaxSettingsFileBytes (never read) give empty settings, so that the command that
  // needs a value refuses as for a missing file. Secrets are allowed by the mode of
  // the file read, which is checked before anything is parsed: without them the
  // secrets' values are not kept at all. The file's text is wiped once parsed.
  static Settings Load(const std::filesystem::path& path);
  // Parses text in the file's format: a UTF-8 byte-order mark at its start skipped,
  // "[section]" lines, "key = value" lines, blank lines and lines starting with ';'
  // or '#' ignored. Keys and section names are matched without regard to case;
  // values are trimmed.
  static Settings Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const;

  // A secret (the value of a key named "password"): given only when the file was
  // loaded with no access for group and others. Nothing else in the program may hold
  // the value longer than it needs it; the settings wipe their values when they go.
  std::optional<std::string> Secret(std::string_view section, std::string_view key) const;
  // True when the file's permissions allow secrets to be read from it.
  bool SecretsAllowed() const { return secretsAllowed_; }

  const std::filesystem::path& path() const { return path_; }

  Settings() = default;
  ~Settings();
  Settings(const Settings&) = default;
  Settings(Settings&&) = default;
  Settings& operator=(const Settings&) = default;
  Settings& operator=(Settings&&) = default;

 private:
  // Parses text into values_; the secrets' values only when keepSecrets.
  void ParseInto(std::string_view text, bool keepSecrets);

  std::map<std::string, std::string> values_;  // "section/key", lower case
  std::filesystem::path path_;
  bool secretsAllowed_ = false;
};

}  // namespace wb
