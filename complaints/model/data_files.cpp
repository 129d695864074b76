#include "complaints/model/data_files.h"

#include <stdexcept>

namespace brannoc {

std::string DataFileName(std::string_view key, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("no month " + std::to_string(month));
  std::string name(key);
  name += PeriodSuffixTable[static_cast<std::size_t>(month)];
  return name;
}

}  // namespace brannoc
