// The consolidations: Umumigemleme1 (F9), Respublikazrbtnformalarcml1 and
// Mrkziaparatzrcml1.
#include "complaints/app/form1.h"

namespace brannoc {

void TForm1::WireConsolidation() {}

}  // namespace brannoc
