/*
 * Builds the transport table once; its newShare entry makes a new SmbShare on each call.
 */
#include <memory>

#include "workbench/net/smb_share.h"
#include "workbench/net/transport_table.h"

namespace wb::net {

const wb::TransportModule& ShareTransports() {
  static const wb::TransportModule table{
      .newShare = []() -> std::unique_ptr<wb::Share> { return std::make_unique<SmbShare>(); },
  };
  return table;
}

}  // namespace wb::net
