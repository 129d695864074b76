#pragma once
// The lines the complaint check writes itself (none of them counts), and the error
// window's hint.
#include <string_view>

namespace brannoc::check {

// The error window's hint.
inline constexpr std::string_view kErrorWindowHint = "Hesabatda yol verilmish sehvlerin siyahisi ";
// The mark of a report whose cells add up to 0; the rules run all the same.
inline constexpr std::string_view kEmptyReportMark = "Ф О Р М А   Б О Ш Д У Р:";
// The closing hint (its opening parenthesis is not closed).
inline constexpr std::string_view kClosingHint =
    "(Бу пянъяряни чап елямяк цчцн маусла щямин пянъярянин истянилян йериндя ики дяфя дал-бадал тыклайын. Бу пянъяряни баьламаг цчцн клавиатурада ESC дцймясини басын";

}  // namespace brannoc::check
