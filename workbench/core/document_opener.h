#pragma once
// Opening a written document with the desktop's application for its type.
#include <filesystem>

namespace wb {

// Hands a document to the desktop, which opens it in the application it associates
// with the document's type. The caller does not wait for it, and an application that
// cannot be started is not reported.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  virtual void Open(const std::filesystem::path& document) = 0;
};

}  // namespace wb
