#pragma once
// The texts of the consolidations: the headings of their lists of missing sources and
// the lines under an empty source's name.
#include <string_view>

namespace brannoc {

// The headings: the central apparatus's, and the country level's (both of its commands).
inline constexpr std::string_view kCentralApparatusHeading =
    "    Мяркязи апарат цзря cямлямядя тапылмайан прокурорлугларын сийащысы  ";
inline constexpr std::string_view kCountryHeading = "    Ъямлямядя тапылмайан прокурорлугларын сийащысы  ";
// Under an empty source's name: the central apparatus and the country level; the
// country level's form 1 (followed by a blank line).
inline constexpr std::string_view kEmptySourceMark = "                          Б о ш д у р ";
inline constexpr std::string_view kEmptySourceMarkForm1 = "Бошдур";

}  // namespace brannoc
