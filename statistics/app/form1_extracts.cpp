#include "statistics/app/form1.h"

namespace tervalo {

void TForm1::WireExtracts() {}

}  // namespace tervalo
