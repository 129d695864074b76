#pragma once
// Opening a written document, or a web address, with the desktop's application for it.
#include <filesystem>
#include <string_view>

namespace wb {

// Whether address is a web address the desktop may be handed: "http://" or
// "https://" (in any case) followed by a host, and nothing but visible ASCII
// characters, so no blank, control character or other scheme slips through.
constexpr bool IsWebAddress(std::string_view address) {
  const auto startsWith = [address](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      char c = address[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return address[scheme.size()] != '/';
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (const char c : address)
    if (c <= ' ' || c >= 0x7F) return false;
  return true;
}

// Hands a document to the desktop, which opens it in the application it associates
// with the document's type. The caller does not wait for it, and an application that
// cannot be started is not reported.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  virtual void Open(const std::filesystem::path& document) = 0;
  // Hands a web address to the desktop in the same way. Only an address that
  // IsWebAddress accepts is handed on; any other gives false and opens nothing. An
  // opener of documents only opens no address at all.
  virtual bool OpenAddress(std::string_view address) {
    static_cast<void>(address);
    return false;
  }
};

}  // namespace wb
