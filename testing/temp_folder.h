#pragma once
// A fresh folder under the system's temporary folder, removed with its content.
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_fakes {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "workbench-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  static std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Sets the file's modification time that long before now.
  static void SetModifiedAgo(const std::filesystem::path& file, std::chrono::seconds ago) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - ago);
  }

 private:
  std::filesystem::path path_;
};

// Temporary files beside a data file as an atomic write names them: one of a write
// killed two minutes ago, one of a write just begun, and one whose name only looks
// alike (also two minutes old).
struct AtomicWriteLeftovers {
  explicit AtomicWriteLeftovers(const std::filesystem::path& target)
      : killed(Beside(target, ".Ab12Cd")), running(Beside(target, ".Zz90yx")), lookalike(Beside(target, ".Ab12Cd.x")) {
    for (const auto& file : {killed, running, lookalike}) TempFolder::WriteAll(file, "n");
    TempFolder::SetModifiedAgo(killed, std::chrono::minutes(2));
    TempFolder::SetModifiedAgo(lookalike, std::chrono::minutes(2));
  }
  static std::filesystem::path Beside(const std::filesystem::path& target, const std::string& suffix) {
    return target.parent_path() / ("." + target.filename().string() + suffix);
  }
  // Whether the killed write's file is gone and the other two are still there.
  bool OnlyTheKilledOneIsGone() const {
    return !std::filesystem::exists(killed) && std::filesystem::exists(running) && std::filesystem::exists(lookalike);
  }
  std::filesystem::path killed, running, lookalike;
};

}  // namespace testing_fakes
