#pragma once
// The main window's own texts, as the form gives them.
#include <string_view>

namespace brannoc {

inline constexpr std::string_view kWindowCaption = "Brannoc 2020  v 33";
inline constexpr std::string_view kSelectorHint = "Rayon prokurorluğunun adını burdan seçin";

}  // namespace brannoc
