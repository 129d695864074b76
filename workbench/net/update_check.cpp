/*
 * Runs the self-update check from the update settings, using whatever HTTP transport, signature
 * check and guard the channel supplies and filling in the rest itself. When no signature check is
 * given, a public key is read from the settings' key file; when no transport is given, an HTTP
 * client is built from the settings and the channel's proxy. Both happen inside one guard run. The
 * transport and the signature check are then wrapped with the guard before wb::RunSelfUpdate takes
 * over.
 */
#include "workbench/net/update_check.h"

#include <memory>

#include "workbench/net/http_client.h"
#include "workbench/net/signature.h"

namespace wb::net {
namespace {

// A signature check run under a guard, where the requests run: the download is read
// and checked off a window's thread.
class GuardedSignatureCheck final : public wb::SignatureCheck {
 public:
  GuardedSignatureCheck(wb::TransferGuard& guard, const wb::SignatureCheck& check) : guard_(guard), check_(check) {}
  bool VerifyFile(const std::filesystem::path& file, std::string_view signature, std::string& error) const override {
    bool verified = false;
    // The result and the error are captured by reference, so the answer is read only after Run has
    // returned.
    guard_.Run([&] { verified = check_.VerifyFile(file, signature, error); });
    return verified;
  }

 private:
  wb::TransferGuard& guard_;
  const wb::SignatureCheck& check_;
};

}  // namespace

std::optional<wb::UpdateResult> RunUpdateCheck(const wb::UpdateSettings& update, const wb::UpdateFiles& files,
                                               const UpdateChannel& channel, wb::UpdateHost& host,
                                               std::string& skipped) {
  // Settings that were read but refused (a control character in a file name) end the check here,
  // before any key, client or request.
  if (!update.unusable.empty()) {
    skipped = update.unusable;
    return std::nullopt;
  }
  wb::InlineTransferGuard inlineGuard;
  wb::TransferGuard& guard = channel.guard != nullptr ? *channel.guard : inlineGuard;
  std::optional<PublicKey> ownKey;
  const wb::SignatureCheck* signatures = channel.signatures;
  std::unique_ptr<HttpClient> ownHttp;
  wb::HttpTransport* http = channel.http;
  // The key is read and the client set up where the requests run.
  guard.Run([&] {
    if (signatures == nullptr) {
      ownKey = PublicKey::FromPemFile(update.publicKeyFile, skipped);
      // An unreadable key leaves signatures null, with FromPemFile's reason in skipped, and
      // returns before a client is built. The check at 594 then gives up without asking anything.
      if (!ownKey) return;
      signatures = &*ownKey;
    }
    if (http == nullptr) {
      ownHttp = std::make_unique<HttpClient>(HttpOptions{update.caFile, std::string(wb::kUpdateUserAgent),
                                                         std::string(wb::kUpdateAccept), channel.proxy});
      http = ownHttp.get();
    }
  });
  if (signatures == nullptr) return std::nullopt;
  wb::GuardedHttpTransport guarded(guard, *http);
  const GuardedSignatureCheck guardedSignatures(guard, *signatures);
  return wb::RunSelfUpdate(update.url, files, guarded, guardedSignatures, host);
}

}  // namespace wb::net
