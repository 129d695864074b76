#pragma once
// A text extract document: report figures as plain text lines of fields, each field
// ended by "|" unless an extract says otherwise. Texts are written as their
// Windows-1251 bytes, numbers as ASCII text whatever the user's locale, and every
// line end as CR LF. The document is composed in memory and written whole; nothing is
// ever appended to an earlier document.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wb {

// "%<width>d": the decimal number right-aligned in width places, wider when needed.
std::string FormatWhole(std::int64_t value, int width = 0);
// "%<width>.<decimals>f": the double rounded to decimals places (0..17), right-aligned
// in width places. Ties of the binary value round to even, as the C library does.
std::string FormatFixed(double value, int width, int decimals);

class ExtractDocument {
 public:
  // A text as the source stores it (UTF-8), written as its Windows-1251 bytes.
  ExtractDocument& Text(std::string_view utf8);
  // "%<width>s": the text right-aligned in width places.
  ExtractDocument& RightAligned(std::string_view utf8, int width);
  ExtractDocument& Whole(std::int64_t value, int width = 0) { return Ascii(FormatWhole(value, width)); }
  ExtractDocument& Fixed(double value, int width, int decimals) { return Ascii(FormatFixed(value, width, decimals)); }
  // The end of a field.
  ExtractDocument& Bar() { return Ascii("|"); }
  ExtractDocument& EndLine() { return Ascii("\r\n"); }

  // The document as the file holds it.
  const std::string& Bytes() const { return bytes_; }

  // Creates or replaces the file with the whole document. False when it could not
  // be written; an earlier file of that name is then untouched.
  bool WriteTo(const std::filesystem::path& path) const;

 private:
  ExtractDocument& Ascii(std::string_view text) {
    bytes_ += text;
    return *this;
  }

  std::string bytes_;
};

}  // namespace wb
