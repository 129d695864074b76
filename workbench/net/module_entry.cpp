// The one entry point of a transports' module: the table WORKBENCH_MODULE_TABLE names
// (transport_table.h).
#include "workbench/net/transport_table.h"

extern "C" __attribute__((visibility("default"))) const wb::TransportModule* workbench_transport_module() {
  return &wb::net::WORKBENCH_MODULE_TABLE();
}
