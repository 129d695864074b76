#pragma once
// The error window's hint. The lines the complaint check writes itself are those of
// both programs (workbench/core/report_check.h).
#include <string_view>

namespace brannoc::check {

// The error window's hint.
inline constexpr std::string_view kErrorWindowHint = "Hesabatda yol verilmish sehvlerin siyahisi ";

}  // namespace brannoc::check
