#pragma once
// The texts and fonts of the print layouts and the selected-cell list, as the form
// gives them.
#include <string_view>

namespace brannoc {

// The fonts the print layouts name; the forms' own fonts draw Windows-1251 text as
// national Latin letters.
inline constexpr std::string_view kUnitNameFont = "Rav-Ur-IzuR";
inline constexpr std::string_view kMemoFont = "Ks-Times-Lat";
inline constexpr std::string_view kListFont = "Times New Roman";

// The caption of Button3, which empties the selected-cell list.
inline constexpr std::string_view kButton3Caption = "Çıxış";

}  // namespace brannoc
