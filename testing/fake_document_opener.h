#pragma once
// A document opener that records what it was asked to open.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/document_opener.h"

namespace testing_fakes {

class FakeDocumentOpener : public wb::DocumentOpener {
 public:
  void Open(const std::filesystem::path& document) override { opened.push_back(document); }
  // Records every address it is given; accepts those the real opener accepts.
  bool OpenAddress(std::string_view address) override {
    addresses.emplace_back(address);
    return wb::IsWebAddress(address);
  }
  std::vector<std::filesystem::path> opened;
  std::vector<std::string> addresses;
};

}  // namespace testing_fakes
