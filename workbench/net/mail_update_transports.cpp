/*
 * Builds, on the first call, the table of the mail-and-update module. Each new mail transport is
 * an SmtpMailer, and the update check goes to RunUpdateCheck, with proxy, HTTP transport,
 * signature check and guard bundled into one argument.
 */
#include <memory>
#include <optional>
#include <string>

#include "workbench/net/smtp_mailer.h"
#include "workbench/net/transport_table.h"
#include "workbench/net/update_check.h"

namespace wb::net {

const wb::TransportModule& MailUpdateTransports() {
  // A function-local static, so every call returns the same table.
  static const wb::TransportModule table{
      .newMailTransport = []() -> std::unique_ptr<wb::MailTransport> { return std::make_unique<SmtpMailer>(); },
      .runUpdateCheck = [](const wb::UpdateSettings& update, const wb::UpdateFiles& files, const std::string& proxy,
                           wb::HttpTransport* http, const wb::SignatureCheck* signatures, wb::TransferGuard* guard,
                           wb::UpdateHost& host, std::string& skipped) -> std::optional<wb::UpdateResult> {
        return RunUpdateCheck(update, files, {proxy, http, signatures, guard}, host, skipped);
      },
  };
  return table;
}

}  // namespace wb::net
