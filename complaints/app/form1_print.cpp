// Printing the two forms on their blank-form pictures: Exit1 (form 1) and Print1
// (form 2) under Formalarapet1, with the print layouts QuickRep1 and QuickRep2.
#include "complaints/app/form1.h"

namespace brannoc {

void TForm1::WirePrinting() {}

}  // namespace brannoc
