#pragma once
// The texts of the previous period's view and of the half-year listing, as stored
// (Cyrillic letters stand for the Windows-1251 bytes the forms' font draws).
#include <array>
#include <string_view>

namespace tervalo {

// Row 0 of columns 1..10 of the previous period's table-1 form.
inline constexpr std::array<std::string_view, 10> kPreviousPeriodTable1Headers = {
    "Прок",
    "ДИН",
    "Тящгиг",
    "ДТХ",
    "ФЩН",
    "ДСХ",
    "ЯН",
    "ИНЙДВХ",
    "ДЭК",
    "О ъцм. йет. йаш",
};

// The corner cell (0, 0) of the previous period's table-1 form.
inline constexpr std::string_view kPreviousPeriodTable1Corner =
    "ДИГГЯТ!! - Бцтцн сутунлар цзря 3-ъц сятир 6+8 сятирин ъяминя бяарябярдир.  Бцтцн сутунлар цзря  4-ъц сятир 7+9 сятирин ъяминя бяарябярдир. Бцтцн сутунлар цзря  18 сятир 19+20+21+22 сятир ъяминя бяарябярдир. Бцтцн сутунлар цзря (3-ъц сцтцндан башга) 1+2 сятирляин ъями  3+15+17+18+23 сятирлярин ъяминя бярабярдир. 3-ъц сцтцн (Тящгигат) 1+2 сятирлярин ъями = 3+15+16+23 сятирлярин ъяминя бярабярдир. 3-ъц сутун (Тящгигат)    14 вя 15 -ъи сятирлярдя рягям ола билмяз.  Бцтцн сцтцлар цзря 9 сят=13+27 сятрин ъяминя бярабяр олмалыдыр.  ";

// The lines that open the listing of the cells below their half-year figures.
inline constexpr std::array<std::string_view, 3> kHalfYearListingHeader = {
    "Illikl щесабатла  6 aylig щесабатларын mugayisesi. ",
    " ",
    " ",
};

}  // namespace tervalo
