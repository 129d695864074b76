#pragma once
// What a window's update test puts in place of the update's outside world besides the
// HTTP client: a signature check that takes the signature "good" only, and the start
// of the new program and the program's end, recorded.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/self_update.h"

namespace testing_fakes {

class TrustGood : public wb::SignatureCheck {
 public:
  bool VerifyFile(const std::filesystem::path&, std::string_view signature, std::string& error) const override {
    if (signature == "good") return true;
    error = "imza fayla uyğun gəlmir";
    return false;
  }
};

class UpdateFakes {
 protected:
  // Gives the seams of a window's update http and these fakes.
  template <typename Seams>
  void PutInPlace(Seams& seams, wb::HttpTransport& http) {
    seams.http = &http;
    seams.signatures = &signatures;
    seams.startProgram = [this](const std::filesystem::path& program) {
      started.push_back(program);
      return true;
    };
    seams.terminate = [this] { ++terminated; };
  }

  TrustGood signatures;
  std::vector<std::filesystem::path> started;  // the programs started
  int terminated = 0;                          // how often the program was ended
};

}  // namespace testing_fakes
