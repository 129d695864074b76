/*
 * Tests of the cell conversions. FormatCell writes a double as fifteen significant digits with the
 * chosen decimal separator, and ParseCell reads such text back. TruncateToInt32 clamps a double
 * into the 32-bit range, and ParseWholeCell and FormatWholeCell do the same round trip for integer
 * cells. Zero is written as empty text, and text that cannot be read gives zero.
 */
#include "workbench/core/cell_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The two decimal separators a NumberFormat is built from.
constexpr wb::NumberFormat kDot{'.'};
constexpr wb::NumberFormat kComma{','};

TEST(FormatCell, GeneralFormWithFifteenDigits) {
  struct Case {
    double value;
    wb::NumberFormat format;
    const char* text;
  };
  // Zero of either sign is written empty. Fifteen digits turn 0.1 + 0.2 into "0.3". From 1e15 up
  // and below 1e-4, the exponent form with "E" is used, with no plus sign and no leading zeros.
  const Case cases[] = {
      {0.0, kDot, ""},
      {-0.0, kDot, ""},
      {7, kDot, "7"},
      {-3, kDot, "-3"},
      {2.5, kComma, "2,5"},
      {0.1 + 0.2, kDot, "0.3"},
      {123456789012345.0, kDot, "123456789012345"},
      {1e15, kDot, "1E15"},
      {0.0001, kDot, "0.0001"},
      {0.00001, kDot, "1E-5"},
      {1.0 / 3.0, kComma, "0,333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::FormatCell(c.value, c.format), c.text) << c.value;
}

// The digits are printf's "%.15g" in the "C" locale, exponent rewritten; checked on
// every kind of double: integers, halves, short decimals, random bit patterns.
TEST(FormatCell, WritesTheDigitsOfPrintfInTheCLocale) {
  // The reference digits come from snprintf, whose decimal point follows LC_NUMERIC, so the
  // comparison only holds in the "C" locale.
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  const auto printfText = [](double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string text(buffer);
    // The exponent is rewritten as FormatCell writes it: "1e-05" becomes "1E-5" and "1e+15"
    // becomes "1E15". The sign character after 'e' is skipped, leading zeros are stripped while at
    // least one digit is left, and only a minus is put back.
    if (const auto e = text.find('e'); e != std::string::npos) {
      std::string exponent = text.substr(e + 2);
      while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
      text = text.substr(0, e) + "E" + (text[e + 1] == '-' ? "-" : "") + exponent;
    }
    return text;
  };
  // A fixed seed makes a failing value come back on every run.
  std::mt19937_64 random(20261213);
  // Halves, the smallest subnormal and values near the point where the digits roll over into the
  // exponent form.
  std::vector<double> values = {0.5, 1e-300, 5e-324, 999999999999999.5, 9.999999999999995e22, 1e21, 1e-5, 0.00012345};
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    double v;
    // Any 64-bit pattern read as a double, which may be NaN or infinite; those are not kept.
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
    // Amounts with two decimals: (random in [0, 2e12) minus 1e12) divided by 100 lies in [-1e10,
    // 1e10).
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000) - 1000000000000) / 100);
    // Sevenths of whole numbers below 1e8, whose decimals never end.
    values.push_back(static_cast<double>(random() % 100000000) / 7);
  }
  for (const double v : values) {
    // Zero is skipped: FormatCell writes it as empty text, where printf writes digits.
    if (v == 0) continue;
    // ASSERT stops at the first mismatch instead of reporting each of the many values.
    ASSERT_EQ(wb::FormatCell(v, kDot), printfText(v)) << v;
  }
}

TEST(ParseCell, ReadsTheUsersNumbersAndZeroForEverythingElse) {
  struct Case {
    const char* text;
    wb::NumberFormat format;
    double value;
  };
  // Only the format's own separator is read, so "4.5" under a comma reads 0. Spaces inside a
  // number, a trailing letter, a lone exponent mark, overflow such as 1e400, "inf" and "nan" all
  // give 0. Surrounding spaces and a leading '+' are accepted.
  const Case cases[] = {
      {"", kDot, 0},         {"12", kDot, 12},         {" 12 ", kDot, 12},      {"-4.5", kDot, -4.5},
      {"4,5", kComma, 4.5},  {"4.5", kComma, 0},       {"4,5", kDot, 0},        {"1 000", kDot, 0},
      {"abc", kDot, 0},      {"12a", kDot, 0},         {"1E3", kDot, 1000},     {"1e-2", kDot, 0.01},
      {"1e", kDot, 0},       {".5", kDot, 0.5},        {"5.", kDot, 5},         {".", kDot, 0},
      {"+7", kDot, 7},       {"1e400", kDot, 0},       {"inf", kDot, 0},        {"nan", kDot, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::ParseCell(c.text, c.format), c.value) << '"' << c.text << '"';
}

TEST(ParseCell, RoundTripsWhatFormatCellWrites) {
  // The comparison is against the fifteen-digit value that stod reads from the dot form, not
  // against v itself: 1234.5678 and 0.1 come back as written.
  for (const double v : {1.0, -2.25, 1234.5678, 1e-7, 98765432109876.5, 0.1}) {
    for (const auto format : {kDot, kComma})
      EXPECT_EQ(wb::ParseCell(wb::FormatCell(v, format), format), std::stod(wb::FormatCell(v, kDot))) << v;
  }
}

TEST(ParseCell, TheLargestNumbersShownReadBackAsTheLargestDouble) {
  constexpr double kTop = std::numeric_limits<double>::max();
  // Every value from about 1.797693134862315E308 up is shown as 1.79769313486232E308,
  // above the range: it reads back as the largest double of its sign.
  int shownAsTop = 0;
  // The loop walks down from the largest double, one representable value at a time, for as long as
  // the display stays at the top text. Each such value and its negative must read back as the
  // largest double of its sign.
  for (double v = kTop; wb::FormatCell(v, kDot) == "1.79769313486232E308"; v = std::nextafter(v, 0.0)) {
    ++shownAsTop;
    for (const auto format : {kDot, kComma}) {
      EXPECT_EQ(wb::ParseCell(wb::FormatCell(v, format), format), kTop) << v;
      EXPECT_EQ(wb::ParseCell(wb::FormatCell(-v, format), format), -kTop) << v;
    }
  }
  EXPECT_EQ(shownAsTop, 4);  // 1.7976931348623151E308 up to the largest double
  struct Case {
    const char* text;
    double value;
  };
  // Texts that round to the displayed top value read as the largest double, in any spelling of the
  // same number. Anything above it, such as "1.797693134862320001E308" or "1.8E308", reads 0, and
  // so does "1E-400", which underflows.
  const Case cases[] = {
      {"1.79769313486232E308", kTop},
      {"+1.79769313486232e+308", kTop},
      {" 179769313486232E294 ", kTop},
      {"0.000179769313486232e312", kTop},
      {"1.797693134862320000E308", kTop},
      {"1.7976931348623157E308", kTop},  // the largest double itself
      {"1.79769313486231E308", 1.79769313486231e308},
      {"-1.79769313486232E308", -kTop},
      {"1.797693134862320001E308", 0},  // beyond what the display rounds to
      {"1.79769313486233E308", 0},
      {"1.8E308", 0},
      {"1E309", 0},
      {"1.79769313486232E30800", 0},
      {"1.79769313486232E-308", 1.79769313486232e-308},
      {"1E-400", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::ParseCell(c.text, kDot), c.value) << '"' << c.text << '"';
}

// Truncation is toward zero. Values outside the range clamp to the nearer limit, and NaN gives 0.
TEST(TruncateToInt32, IsDefinedEverywhere) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(wb::TruncateToInt32(0.7), 0);
  EXPECT_EQ(wb::TruncateToInt32(-0.7), 0);
  EXPECT_EQ(wb::TruncateToInt32(-3.9), -3);
  EXPECT_EQ(wb::TruncateToInt32(2147483647.9), kMax);
  EXPECT_EQ(wb::TruncateToInt32(4294967296.0), kMax);  // would wrap to 0 and read as empty
  EXPECT_EQ(wb::TruncateToInt32(-1e300), kMin);
  EXPECT_EQ(wb::TruncateToInt32(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(wb::TruncateToInt32(-std::numeric_limits<double>::infinity()), kMin);
  EXPECT_EQ(wb::TruncateToInt32(std::nan("")), 0);
}

TEST(WholeCell, ReadsWholeNumbersOfThe32BitRangeAndZeroForEverythingElse) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Only an optional sign followed by decimal digits is read, and leading zeros are allowed. A
  // decimal point, an exponent, a doubled sign or a value outside the 32-bit range gives 0.
  // "-2147483648" is still read, because the negative range is one larger.
  const Case cases[] = {
      {"", 0},           {"12", 12},        {" -7 ", -7},         {"+7", 7},
      {"1.5", 0},        {"1,5", 0},        {"X", 0},             {"12a", 0},
      {"1 000", 0},      {"1E3", 0},        {"-", 0},             {"+", 0},
      {"--1", 0},        {"007", 7},        {"2147483647", 2147483647},
      {"2147483648", 0}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", 0}, {"99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::ParseWholeCell(c.text), c.value) << '"' << c.text << '"';
}

TEST(WholeCell, WritesPlainDecimalAndZeroAsEmpty) {
  // Zero is written as empty text, like FormatCell; the round trip holds for both limits.
  EXPECT_EQ(wb::FormatWholeCell(0), "");
  EXPECT_EQ(wb::FormatWholeCell(-7), "-7");
  EXPECT_EQ(wb::FormatWholeCell(1234567), "1234567");
  for (const std::int32_t v : {1, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(wb::ParseWholeCell(wb::FormatWholeCell(v)), v);
}

}  // namespace
