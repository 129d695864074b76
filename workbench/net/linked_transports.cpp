// Linked into a test program, this serves the transports linked in instead of
// loading the modules the program carries.
#include "workbench/core/transport_module.h"
#include "workbench/net/transport_table.h"

namespace {

[[maybe_unused]] const bool kLinked = [] {
  wb::ProgramTransports(wb::TransportKind::Share).Use(wb::net::ShareTransports());
  wb::ProgramTransports(wb::TransportKind::MailAndUpdate).Use(wb::net::MailUpdateTransports());
  wb::ProgramTransports(wb::TransportKind::Sound).Use(wb::net::SoundTransports());
  return true;
}();

}  // namespace
