#pragma once
// The lines tervalo's check writes itself (none of them counts), besides those of
// both programs (workbench/core/report_check.h).
#include <string_view>

namespace tervalo::check {

// The header under the unit's name (not in the run over all units).
inline constexpr std::string_view kCheckHeader =
    "Тяртиб етдийиниз формаларда ашаьыдакы бярабярлик шяртляри тямин олунмайыб:";
// July: the May report was not found.
inline constexpr std::string_view kMayFileNotFound =
    "Диггят !! 5 айлыг 1ЕМ формасы (Май айы цчцн тяртиб едилмиш) тапылмады !!";

}  // namespace tervalo::check
