#pragma once
// A document opener that records what it was asked to open.
#include <filesystem>
#include <vector>

#include "workbench/core/document_opener.h"

namespace testing_fakes {

class FakeDocumentOpener : public wb::DocumentOpener {
 public:
  void Open(const std::filesystem::path& document) override { opened.push_back(document); }
  std::vector<std::filesystem::path> opened;
};

}  // namespace testing_fakes
