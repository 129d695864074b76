// What the transports' module offers (workbench/core/transport_module.h): the SMB
// share, the SMTP mailer, the update check over HTTPS with its signature check, and
// the tones on the sound server.
#include <memory>
#include <optional>
#include <string>

#include "workbench/core/transport_module.h"
#include "workbench/net/pulse_tone_sink.h"
#include "workbench/net/smb_share.h"
#include "workbench/net/smtp_mailer.h"
#include "workbench/net/transport_table.h"
#include "workbench/net/update_check.h"

namespace wb::net {

const wb::TransportModule& TransportTable() {
  static const wb::TransportModule table{
      .newShare = []() -> std::unique_ptr<wb::Share> { return std::make_unique<SmbShare>(); },
      .newMailTransport = []() -> std::unique_ptr<wb::MailTransport> { return std::make_unique<SmtpMailer>(); },
      .newToneSink = [](const std::string& server, const std::string& applicationName) -> std::unique_ptr<wb::ToneSink> {
        return std::make_unique<PulseToneSink>(server, applicationName);
      },
      .runUpdateCheck = [](const wb::UpdateSettings& update, const wb::UpdateFiles& files, const std::string& proxy,
                           wb::HttpTransport* http, const wb::SignatureCheck* signatures, wb::TransferGuard* guard,
                           wb::UpdateHost& host, std::string& skipped) -> std::optional<wb::UpdateResult> {
        return RunUpdateCheck(update, files, {proxy, http, signatures, guard}, host, skipped);
      },
  };
  return table;
}

}  // namespace wb::net

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) const wb::TransportModule* workbench_transport_module() {
  return &wb::net::TransportTable();
}
