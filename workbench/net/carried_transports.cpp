// The transports' modules, carried inside the program's own file: their bytes are put
// into the program when it is linked, and the program's loaders load each from memory
// when a use of its own first needs it. A copy of the program file, or the file an
// update puts in its place, carries the modules it was built with.
#include "workbench/core/transport_module.h"

// A module's file as the build made it (stripped of its debug information), read-only
// data of the program under the symbols name_image and name_image_end; its pages are
// read from the program file only when it is loaded.
#define WORKBENCH_CARRY(name, file)              \
  __asm__(".pushsection .rodata." #name ", \"a\", @progbits\n" \
          ".balign 64\n"                           \
          ".globl " #name "_image\n"               \
          ".globl " #name "_image_end\n"           \
          ".hidden " #name "_image\n"              \
          ".hidden " #name "_image_end\n"          \
          #name "_image:\n"                        \
          ".incbin \"" file "\"\n"                 \
          #name "_image_end:\n"                    \
          ".popsection\n")

WORKBENCH_CARRY(workbench_share, WORKBENCH_SHARE_MODULE);
WORKBENCH_CARRY(workbench_mail_update, WORKBENCH_MAIL_UPDATE_MODULE);
WORKBENCH_CARRY(workbench_sound, WORKBENCH_SOUND_MODULE);

extern "C" {
extern const unsigned char workbench_share_image[], workbench_share_image_end[];
extern const unsigned char workbench_mail_update_image[], workbench_mail_update_image_end[];
extern const unsigned char workbench_sound_image[], workbench_sound_image_end[];
}

namespace {

void Carry(wb::TransportKind kind, const unsigned char* image, const unsigned char* end) {
  wb::ProgramTransports(kind).Carry({image, static_cast<std::size_t>(end - image)});
}

[[maybe_unused]] const bool kCarried = [] {
  Carry(wb::TransportKind::Share, workbench_share_image, workbench_share_image_end);
  Carry(wb::TransportKind::MailAndUpdate, workbench_mail_update_image, workbench_mail_update_image_end);
  Carry(wb::TransportKind::Sound, workbench_sound_image, workbench_sound_image_end);
  return true;
}();

}  // namespace
