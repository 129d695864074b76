/*
 * Converts text between UTF-8 and Windows-1251 bytes, and rewrites Cyrillic letters as the Latin
 * letters the forms' font draws for them. Code points 0x80..0xBF go through the kHighHalf table,
 * where a zero entry marks the unassigned byte. 0xC0..0xFF map by plain offset to U+0410..U+044F.
 * Encode and ToDisplay read their input one code point at a time through NextCodePoint; Decode and
 * ToDisplay write through AppendUtf8.
 */
#include "workbench/core/cp1251.h"

#include <array>

namespace wb::cp1251 {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Returns the code page byte for cp, or -1 when the code page lacks it. The two ranges are checked
// first, then the 64 table entries one by one. Zero entries are skipped, so the unassigned byte is
// never produced. Example: U+0410 gives 0x10 + 0xC0 = 0xC0.
int ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// The national Latin letters drawn for А..Я and а..я, in code page order.
constexpr std::array<std::u32string_view, 32> kUpperLatin = {
    U"A", U"B", U"V", U"Q", U"D", U"E", U"J", U"Z", U"İ", U"Y", U"K", U"L", U"M", U"N", U"O", U"P",
    U"R", U"S", U"T", U"U", U"F", U"X", U"Ü", U"Ç", U"Ş", U"H", U"C", U"I", U"Ğ", U"G", U"Ö", U"Ə"};
constexpr std::array<std::u32string_view, 32> kLowerLatin = {
    U"a", U"b", U"v", U"q", U"d", U"e", U"j", U"z", U"i", U"y", U"k", U"l", U"m", U"n", U"o", U"p",
    U"r", U"s", U"t", U"u", U"f", U"x", U"ü", U"ç", U"ş", U"h", U"c", U"ı", U"ğ", U"g", U"ö", U"ə"};

}  // namespace

// pos must be below s.size(). A bad lead byte, a stray continuation byte, a truncated sequence or
// a bad continuation byte each move pos by one byte only, so every byte of a broken sequence
// yields its own U+FFFD. Example: D0 90 gives (0x10 << 6) | 0x10 = U+0410, and pos moves by 2.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // The sequence's last byte sits at pos + extra, so it must be below s.size().
  if (pos + static_cast<std::size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Example: U+0410 becomes C0|0x10 = D0, then 80|0x10 = 90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Malformed input decodes to U+FFFD, which ByteOf lacks, so it becomes '?' as well.
std::string Encode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int b = ByteOf(NextCodePoint(utf8, pos));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

// Each input byte yields exactly one code point. Example: 0xC0 gives U+0410.
std::string Decode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    if (b >= 0xC0) {
      cp = 0x0410 + (b - 0xC0);
    } else if (b >= 0x80) {
      cp = kHighHalf[b - 0x80];
      if (cp == 0) cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Only U+0410..U+044F are replaced. Other Cyrillic code points, such as those from the table's
// high half, pass through unchanged.
std::string ToDisplay(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    std::u32string_view latin;
    if (cp >= 0x0410 && cp <= 0x042F) latin = kUpperLatin[cp - 0x0410];
    if (cp >= 0x0430 && cp <= 0x044F) latin = kLowerLatin[cp - 0x0430];
    if (latin.empty()) {
      AppendUtf8(out, cp);
    } else {
      for (const char32_t l : latin) AppendUtf8(out, l);
    }
  }
  return out;
}

}  // namespace wb::cp1251
