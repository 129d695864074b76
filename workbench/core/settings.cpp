#include "workbench/core/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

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

}  // namespace

Settings Settings::Parse(std::string_view text) {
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Settings empty;
    empty.path_ = path;
    return empty;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Settings settings = Parse(text.str());
  settings.path_ = path;
  struct stat st{};
  settings.secretsAllowed_ = ::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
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
