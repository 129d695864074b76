#pragma once
// What each of the transports' modules offers (workbench/core/transport_module.h),
// for the modules' entry point (module_entry.cpp) and for the programs' tests, which
// link the implementations themselves (linked_transports.cpp). Each is a source of its
// own, so that a module links only its own transports and their system libraries.
#include "workbench/core/transport_module.h"

namespace wb::net {

// The SMB share.
const wb::TransportModule& ShareTransports();
// The SMTP mailer and the update check over HTTPS with its signature check.
const wb::TransportModule& MailUpdateTransports();
// The tones on the sound server.
const wb::TransportModule& SoundTransports();

}  // namespace wb::net
