#pragma once
// What the transports' module offers, for the module's entry point and for the
// programs' tests, which link the implementation itself (linked_transports.cpp).
#include "workbench/core/transport_module.h"

namespace wb::net {

const wb::TransportModule& TransportTable();

}  // namespace wb::net
