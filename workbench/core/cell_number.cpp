#include "workbench/core/cell_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace wb {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The largest finite double as a cell shows it (15 significant digits): 1.79769313486232E308.
constexpr std::string_view kTopShownDigits = "179769313486232";
constexpr int kTopShownExponent = 308;

// Whether a number in canonical form ([-]digits[.digits][e[sign]digits]) that does
// not fit a double lies above the largest finite double no further than the display
// of that value rounds up to: then it is that value as a cell showed it.
bool WithinTopAsShown(std::string_view canonical) {
  std::size_t i = 0;
  if (i < canonical.size() && canonical[i] == '-') ++i;
  std::string digits;     // the significant digits, without leading zeros
  long long pointAt = 0;  // the decimal exponent of the first digit, plus one
  bool beforePoint = true;
  for (; i < canonical.size() && canonical[i] != 'e'; ++i) {
    if (canonical[i] == '.') {
      beforePoint = false;
      continue;
    }
    if (digits.empty() && canonical[i] == '0') {
      if (!beforePoint) --pointAt;
      continue;
    }
    digits.push_back(canonical[i]);
    if (beforePoint) ++pointAt;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return false;
  long long exponent = 0;
  bool negative = false;
  if (i < canonical.size()) {
    ++i;  // 'e'
    if (i < canonical.size() && (canonical[i] == '+' || canonical[i] == '-')) negative = canonical[i++] == '-';
    for (; i < canonical.size(); ++i) exponent = std::min(exponent * 10 + (canonical[i] - '0'), 1000000LL);
  }
  const long long leading = pointAt - 1 + (negative ? -exponent : exponent);
  return leading == kTopShownExponent && digits <= kTopShownDigits;
}

}  // namespace

std::string FormatCell(double value, NumberFormat format) {
  if (value == 0) return {};
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // printf's "%.15g" as the "C" locale writes it, whatever locale the program runs in.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, written.ptr);
  // Exponent as "E" with a sign only when negative and no leading zeros: 1E15, 1E-6.
  if (const auto e = text.find('e'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      if (exponent[0] == '-') sign = "-";
      exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    text = mantissa + "E" + sign + exponent;
  }
  if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = format.decimalSeparator;
  return text;
}

double ParseCell(std::string_view raw, NumberFormat format) {
  const std::string_view text = Trim(raw);
  // Validate the shape first: [sign] digits [sep digits] [e [sign] digits].
  std::string canonical;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') canonical.push_back('-');
    ++i;
  }
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    canonical.push_back(text[i++]);
    ++digits;
  }
  if (i < text.size() && text[i] == format.decimalSeparator) {
    canonical.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      canonical.push_back(text[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    canonical.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) canonical.push_back(text[i++]);
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      canonical.push_back(text[i++]);
      ++exponentDigits;
    }
    if (exponentDigits == 0) return 0;
  }
  if (i != text.size()) return 0;
  double value = 0;
  const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (result.ec == std::errc::result_out_of_range && WithinTopAsShown(canonical)) {
    constexpr double kTop = std::numeric_limits<double>::max();
    return canonical.front() == '-' ? -kTop : kTop;
  }
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::string FormatWholeCell(std::int32_t value) {
  if (value == 0) return {};
  return std::to_string(value);
}

std::int32_t ParseWholeCell(std::string_view raw) {
  const std::string_view text = Trim(raw);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  // The magnitude may reach 2^31 only for the most negative value.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return 0;
  }
  if (!negative && magnitude == kLimit) return 0;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace wb
