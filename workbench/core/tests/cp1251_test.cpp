/*
 * Checks the Windows-1251 conversions in wb::cp1251 against the system's iconv, byte by byte in
 * both directions. It also checks three things: form text round-trips, characters missing from the
 * code page become '?', and ToDisplay maps the code page's letters to national Latin letters.
 */
#include "workbench/core/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// Converts with a single iconv call and throws if iconv cannot open the pair or cannot convert the
// input. The buffer holds four bytes per input byte plus eight, which covers the longest UTF-8
// sequence one byte can yield. The unused tail is then cut off.
std::string Iconv(const char* from, const char* to, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) throw std::runtime_error("iconv");
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Cp1251, EveryByteDecodesAndEncodesAsIconvDoes) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Iconv("CP1251", "UTF-8", byte);
    EXPECT_EQ(wb::cp1251::Decode(byte), utf8) << "byte " << b;
    EXPECT_EQ(wb::cp1251::Encode(utf8), byte) << "byte " << b;
  }
}

// The spaced capitals, the tab and the trailing blanks must survive the round trip unchanged.
TEST(Cp1251, FormTextsRoundTripAndForeignCharactersBecomeQuestionMarks) {
  const std::string text = "Ф О Р М А   Б О Ш Д У Р:\tKestria  ";
  EXPECT_EQ(wb::cp1251::Encode(text), Iconv("UTF-8", "CP1251", text));
  EXPECT_EQ(wb::cp1251::Decode(wb::cp1251::Encode(text)), text);
  // ə has no place in the code page, so it becomes '?'. € must encode to the single byte 0x88.
  EXPECT_EQ(wb::cp1251::Encode("ə€"), "?\x88");
}

TEST(Cp1251, DisplayMapGivesTheNationalLatinLetters) {
  // Each Cyrillic letter stands for one Latin letter, so the output keeps the input's letter
  // count. For example, "Щесабат" gives "Hesabat".
  EXPECT_EQ(wb::cp1251::ToDisplay("Щесабат дюврцнцн яввялиня галыг"), "Hesabat dövrünün əvvəlinə qalıq");
  EXPECT_EQ(wb::cp1251::ToDisplay("ЪЯМИ Иъраат ЬЭЮ"), "CƏMİ İcraat ĞGÖ");
  // Latin letters, digits, blanks and tabs stay as they are.
  EXPECT_EQ(wb::cp1251::ToDisplay("DSX 5-1\t Ё"), "DSX 5-1\t Ё");
}

}  // namespace
