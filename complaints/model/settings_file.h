#pragma once
// The program's settings file in its working folder: the share, the mail channels,
// the print target and the update address (read by workbench/core/settings.h).
#include <string_view>

namespace brannoc {

inline constexpr std::string_view kSettingsFile = "brannoc.ini";

}  // namespace brannoc
