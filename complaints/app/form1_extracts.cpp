// The selected-cell list (RichEdit2, Button3, the grid's double-click), the form
// export N3, the special extract Xsusixar1 and the blank-form documents
// Brannocforialarnnkompteryklnmsi1.
#include "complaints/app/form1.h"

namespace brannoc {

void TForm1::WireExtracts() {}

}  // namespace brannoc
