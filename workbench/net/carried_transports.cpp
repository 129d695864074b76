// The transports' module, carried inside the program's own file: its bytes are put
// into the program when it is linked, and the program's loader loads them from memory
// when a send, an update check or a beep first needs them. A copy of the program file,
// or the file an update puts in its place, carries the module it was built with.
#include "workbench/core/transport_module.h"

extern "C" {
extern const unsigned char workbench_transports_image[];
extern const unsigned char workbench_transports_image_end[];
}

// The module's file as the build made it (WORKBENCH_TRANSPORTS_MODULE), read-only data
// of the program; its pages are read from the program file only when it is loaded.
__asm__(".pushsection .rodata.workbench_transports, \"a\", @progbits\n"
        ".balign 64\n"
        ".globl workbench_transports_image\n"
        ".globl workbench_transports_image_end\n"
        ".hidden workbench_transports_image\n"
        ".hidden workbench_transports_image_end\n"
        "workbench_transports_image:\n"
        ".incbin \"" WORKBENCH_TRANSPORTS_MODULE "\"\n"
        "workbench_transports_image_end:\n"
        ".popsection\n");

namespace {

[[maybe_unused]] const bool kCarried = [] {
  wb::ProgramTransports().Carry(
      {workbench_transports_image, static_cast<std::size_t>(workbench_transports_image_end - workbench_transports_image)});
  return true;
}();

}  // namespace
