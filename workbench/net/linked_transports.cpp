// Linked into a test program, this serves the transports linked in instead of
// loading the module from the program's folder.
#include "workbench/core/transport_module.h"
#include "workbench/net/transport_table.h"

namespace {

[[maybe_unused]] const bool kLinked = [] {
  wb::ProgramTransports().Use(wb::net::TransportTable());
  return true;
}();

}  // namespace
