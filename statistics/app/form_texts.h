#pragma once
// The main window's own texts, as the form gives them.
#include <string_view>

namespace tervalo {

inline constexpr std::string_view kWindowCaption = "Prokurorluq orqanlarında statistik hesabatların tərtibi  üçün YENİ proqram təminatı.   2023   v 100.  Sentyabr";
inline constexpr std::string_view kSelectorHint = "Rayon prokurorluğunun adını burdan seçin";
inline constexpr std::string_view kMonthLabelInForm = "Ay";
inline constexpr std::string_view kTable42NotYetActive = "Bu cədvəl 2023-cü ilin fevrlında aktiv olacaq və hər ay tərtib olunmalıdır";

}  // namespace tervalo
