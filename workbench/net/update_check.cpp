#include "workbench/net/update_check.h"

#include <memory>

#include "workbench/net/http_client.h"
#include "workbench/net/signature.h"

namespace wb::net {

std::optional<wb::UpdateResult> RunUpdateCheck(const wb::UpdateSettings& update, const wb::UpdateFiles& files,
                                               const UpdateChannel& channel, wb::UpdateHost& host,
                                               std::string& skipped) {
  if (!update.unusable.empty()) {
    skipped = update.unusable;
    return std::nullopt;
  }
  std::optional<PublicKey> ownKey;
  const wb::SignatureCheck* signatures = channel.signatures;
  if (signatures == nullptr) {
    ownKey = PublicKey::FromPemFile(update.publicKeyFile, skipped);
    if (!ownKey) return std::nullopt;
    signatures = &*ownKey;
  }
  std::unique_ptr<HttpClient> ownHttp;
  wb::HttpTransport* http = channel.http;
  if (http == nullptr) {
    ownHttp = std::make_unique<HttpClient>(HttpOptions{update.caFile, std::string(wb::kUpdateUserAgent),
                                                       std::string(wb::kUpdateAccept), channel.proxy});
    http = ownHttp.get();
  }
  wb::InlineTransferGuard inlineGuard;
  wb::GuardedHttpTransport guarded(channel.guard != nullptr ? *channel.guard : inlineGuard, *http);
  return wb::RunSelfUpdate(update.url, files, guarded, *signatures, host);
}

}  // namespace wb::net
