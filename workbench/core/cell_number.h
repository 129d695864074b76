#pragma once
// The one way figures become cell text and cell text becomes figures.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace wb {

// How the user writes numbers: only the decimal separator matters to the cells.
struct NumberFormat {
  char decimalSeparator = '.';
};

// A figure as a cell shows it: the general form with at most 15 significant digits,
// the user's decimal separator, no group separators; zero is the empty text.
std::string FormatCell(double value, NumberFormat format);

// A cell's text as a figure: surrounding blanks are ignored; text that does not
// read as a finite number in the user's format (letters, group separators, the
// other separator, overflow) is 0, and so is the empty text. A number beyond the
// range only by the rounding of the 15-digit display (up to 1.79769313486232E308,
// as the largest double is shown) reads as the largest finite value of its sign, so
// that every figure shown reads back as a figure.
double ParseCell(std::string_view text, NumberFormat format);

// A whole-number cell (brannoc's 32-bit figures) as text: plain decimal, a minus
// sign for negatives, no grouping; zero is the empty text.
std::string FormatWholeCell(std::int32_t value);

// A whole-number cell's text as a figure: surrounding blanks are ignored; an
// optional sign and decimal digits that fit the signed 32-bit range read as that
// number; anything else (a fraction, letters, group separators, a number out of
// range) is 0, and so is the empty text.
std::int32_t ParseWholeCell(std::string_view text);

// Truncation toward zero to a 32-bit integer with defined results everywhere:
// NaN gives 0, values beyond the range (infinities included) saturate.
inline std::int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace wb
