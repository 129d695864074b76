#pragma once
// The lines the check writes itself (none of them counts).
#include <string_view>

namespace tervalo::check {

// The header under the unit's name (not in the run over all units).
inline constexpr std::string_view kCheckHeader =
    "Тяртиб етдийиниз формаларда ашаьыдакы бярабярлик шяртляри тямин олунмайыб:";
// The mark of an empty report, followed by an empty line.
inline constexpr std::string_view kEmptyReportMark =
    "Ф О Р М А   Б О Ш Д У Р:";
// July: the May report was not found.
inline constexpr std::string_view kMayFileNotFound =
    "Диггят !! 5 айлыг 1ЕМ формасы (Май айы цчцн тяртиб едилмиш) тапылмады !!";
// The closing hint (its opening parenthesis is not closed).
inline constexpr std::string_view kClosingHint =
    "(Бу пянъяряни чап елямяк цчцн маусла щямин пянъярянин истянилян йериндя ики дяфя дал-бадал тыклайын. Бу пянъяряни баьламаг цчцн клавиатурада ESC дцймясини басын";

}  // namespace tervalo::check
