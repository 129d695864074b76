#pragma once
// Opens documents and web addresses with the desktop's application for them, through
// xdg-open.
#include <filesystem>
#include <string>
#include <string_view>

#include "workbench/core/document_opener.h"

namespace wb::gui {

class XdgDocumentOpener : public DocumentOpener {
 public:
  // program: the opener to start, found on the PATH unless the name has a folder.
  explicit XdgDocumentOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  // Starts the program detached with the document's absolute path as its one
  // argument, without a shell; does not wait. A program that cannot be started is
  // not reported.
  void Open(const std::filesystem::path& document) override;
  // Starts the program detached with the address as its one argument, without a
  // shell, when IsWebAddress accepts it; otherwise starts nothing and gives false.
  bool OpenAddress(std::string_view address) override;

 private:
  std::string program_;
};

}  // namespace wb::gui
