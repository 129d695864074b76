// The check of the complaint forms and the error window: the menu items
// Birbiryoxlama1 (F5) and Hamsnvvlkiaylamqayisel1 (F3) and the error window RichEdit1.
#include "complaints/app/form1.h"

namespace brannoc {

void TForm1::WireCheck() {}

}  // namespace brannoc
