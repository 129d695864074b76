/*
 * Percent-encodes text byte by byte; letters, digits and keptMarks stay as they are, and any other
 * byte becomes %XX.
 */
#include "workbench/net/percent_encoding.h"

namespace wb::net {

std::string PercentEncode(std::string_view text, std::string_view keptMarks) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        keptMarks.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      // The high nibble comes first, then the low one: a space (0x20) becomes %20 and the byte
      // 0xE9 becomes %E9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace wb::net
