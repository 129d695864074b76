#pragma once
// The one way figures become cell text and cell text becomes figures.
#include <cstdint>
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
// other separator, overflow) is 0, and so is the empty text.
double ParseCell(std::string_view text, NumberFormat format);

// Truncation toward zero to a 32-bit integer with defined results everywhere:
// NaN gives 0, values beyond the range (infinities included) saturate.
std::int32_t TruncateToInt32(double value);

}  // namespace wb
