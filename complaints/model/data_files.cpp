/*
 * Builds a unit's data file name from its key and the month's suffix, and tells whether a name is
 * some unit's data file.
 */
#include "complaints/model/data_files.h"

#include <stdexcept>

#include "complaints/model/units.h"

namespace brannoc {

std::string DataFileName(std::string_view key, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("no month " + std::to_string(month));
  std::string name(key);
  name += PeriodSuffixTable[static_cast<std::size_t>(month)];
  return name;
}

bool IsDataFileName(std::string_view name) {
  // The exact length means nothing may sit between the key and the suffix.
  for (const Unit& unit : UnitList)
    if (name.size() == unit.key.size() + kDataFileSuffix.size() && name.starts_with(unit.key) &&
        name.ends_with(kDataFileSuffix))
      return true;
  return false;
}

}  // namespace brannoc
