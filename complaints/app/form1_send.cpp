// Sending the report over the share (F10) and by mail (F11, F12), and leaving
// restricted mode (Xsusildirm1, F6).
#include "complaints/app/form1.h"

namespace brannoc {

void TForm1::WireSending() {}

}  // namespace brannoc
