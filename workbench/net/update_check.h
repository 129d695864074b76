#pragma once
// The self-update as both programs run it from their settings: the HTTPS client and
// the public key that the [update] section names, unless the caller hands in its own
// (the tests' seams).
#include <optional>
#include <string>

#include "workbench/core/self_update.h"
#include "workbench/core/transfer_guard.h"

namespace wb::net {

struct UpdateChannel {
  // The HTTP proxy the requests go through ("host:port"); empty: none.
  std::string proxy;
  // Seams; unset: HTTPS through libcurl, trusting the settings' CA file besides the
  // system's, and the public key file the settings name.
  wb::HttpTransport* http = nullptr;
  const wb::SignatureCheck* signatures = nullptr;
  // What every request runs under (the HEAD and both GETs); unset: the calling
  // thread, inline.
  wb::TransferGuard* guard = nullptr;
};

// Runs wb::RunSelfUpdate against the update address of the settings. Nothing, with
// the reason in skipped, when no check can run because the public key cannot be read
// (nothing could be installed without it) or a file name is not usable
// (UpdateSettings::unusable); then no request is made.
std::optional<wb::UpdateResult> RunUpdateCheck(const wb::UpdateSettings& update, const wb::UpdateFiles& files,
                                               const UpdateChannel& channel, wb::UpdateHost& host,
                                               std::string& skipped);

}  // namespace wb::net
