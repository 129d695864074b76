#pragma once
// Windows-1251, the byte form of the forms' texts in every file the programs write,
// and the national Latin letters that the forms' font draws for those bytes.
#include <string>
#include <string_view>

namespace wb::cp1251 {

// UTF-8 to Windows-1251 bytes. A character the code page lacks becomes '?'.
std::string Encode(std::string_view utf8);

// Windows-1251 bytes to UTF-8. The one unassigned byte (0x98) becomes U+FFFD.
std::string Decode(std::string_view bytes);

// The text as the forms' font draws it: each Cyrillic letter of the code page's
// А..я range becomes its national Latin letter; everything else stays.
std::string ToDisplay(std::string_view utf8);

// UTF-8 helpers shared by the codec and its callers.
// Decodes one code point at pos and advances pos; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace wb::cp1251
