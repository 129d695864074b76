#pragma once
// The program's settings file (tervalo.ini, brannoc.ini): sections of key = value
// lines. Secrets in it are read only while neither group nor others may read it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

class Settings {
 public:
  // Reads the file; a missing or unreadable file, and anything that is not a regular
  // file (a FIFO, a folder, a device: never waited for), gives empty settings, so
  // that the command that needs a value refuses as for a missing file. Secrets are
  // allowed by the mode of the file read.
  static Settings Load(const std::filesystem::path& path);
  // Parses text in the file's format: a UTF-8 byte-order mark at its start skipped,
  // "[section]" lines, "key = value" lines, blank lines and lines starting with ';'
  // or '#' ignored. Keys and section names are matched without regard to case;
  // values are trimmed.
  static Settings Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const;

  // A secret: given only when the file was loaded with no access for group and
  // others. Nothing else in the program may hold the value longer than it needs it.
  std::optional<std::string> Secret(std::string_view section, std::string_view key) const;
  // True when the file's permissions allow secrets to be read from it.
  bool SecretsAllowed() const { return secretsAllowed_; }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::map<std::string, std::string> values_;  // "section/key", lower case
  std::filesystem::path path_;
  bool secretsAllowed_ = false;
};

}  // namespace wb
