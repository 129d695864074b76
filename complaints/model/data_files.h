#pragma once
// The names of the unit data files: the unit's file key followed by the suffix of the
// month, which is the same in every month, so one file per unit serves every report.
#include <array>
#include <string>
#include <string_view>

namespace brannoc {

inline constexpr std::string_view kDataFileSuffix = "_brannoc.dat";

// Entry m (1..12): the suffix of the data files in month m.
inline constexpr std::array<std::string_view, 13> PeriodSuffixTable = {
    "",
    kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix,
    kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix, kDataFileSuffix,
};

// The data file name of a unit in month m (1..12): its key followed by entry m.
std::string DataFileName(std::string_view key, int month);

// Whether name is the data file name of a unit (UnitList).
bool IsDataFileName(std::string_view name);

}  // namespace brannoc
