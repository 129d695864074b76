/*
 * Builds extract text in memory: PadLeft right-aligns a field, FormatWhole and FormatFixed turn
 * numbers into ASCII through std::to_chars, which ignores the locale, and the ExtractDocument
 * appenders encode texts to Windows-1251 before padding. WriteTo hands the finished bytes to the
 * atomic whole-file writer.
 */
#include "workbench/core/extract_document.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "workbench/core/cp1251.h"
#include "workbench/system/file_io.h"

namespace wb {
namespace {

// Pads with blanks on the left up to width. A width of 0 or less, or a text as long as width or
// longer, gives the text unchanged. For example, "7" at width 3 gives "  7".
std::string PadLeft(std::string_view text, int width) {
  std::string padded;
  if (width > 0 && static_cast<std::size_t>(width) > text.size())
    padded.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  padded += text;
  return padded;
}

}  // namespace

// 24 characters hold any int64 with its sign, which needs at most 20. For example, -5 at width 3
// gives " -5".
std::string FormatWhole(std::int64_t value, int width) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return PadLeft(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())), width);
}

std::string FormatFixed(double value, int width, int decimals) {
  if (decimals < 0 || decimals > 17) throw std::invalid_argument("FormatFixed: decimals out of range");
  // The largest double has 309 digits before the point.
  std::array<char, 340> digits{};
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
  return PadLeft(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())), width);
}

// Encodes first, so the Windows-1251 bytes, not the UTF-8 ones, are what a later padding would
// count.
ExtractDocument& ExtractDocument::Text(std::string_view utf8) { return Ascii(cp1251::Encode(utf8)); }

// Pads after encoding, so width counts Windows-1251 bytes, one per letter, rather than UTF-8
// bytes.
ExtractDocument& ExtractDocument::RightAligned(std::string_view utf8, int width) {
  return Ascii(PadLeft(cp1251::Encode(utf8), width));
}

bool ExtractDocument::WriteTo(const std::filesystem::path& path) const { return WriteFileAtomically(path, bytes_); }

}  // namespace wb
