#pragma once
// Percent-encoding: every byte but the ASCII letters, the digits and the marks a use
// keeps becomes "%" and its two upper-case hexadecimal digits.
#include <string>
#include <string_view>

namespace wb::net {

// keptMarks: the characters besides letters and digits that stay as they are.
std::string PercentEncode(std::string_view text, std::string_view keptMarks);

}  // namespace wb::net
