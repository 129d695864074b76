/*
 * Builds the send's own SMB share and SMTP mailer, and wraps a mail transport in the transfer
 * guard.
 */
#include "workbench/gui/send_transports.h"

#include "workbench/net/smb_share.h"
#include "workbench/net/smtp_mailer.h"

namespace wb::gui {

SendTransports::SendTransports()
    : ownShare_(std::make_unique<wb::net::SmbShare>()), ownMailer_(std::make_unique<wb::net::SmtpMailer>()) {}

SendTransports::~SendTransports() = default;

wb::MailTransport& SendTransports::GuardedMail() {
  // Wraps mail when set, else the own mailer.
  guardedMail_ = std::make_unique<wb::GuardedMailTransport>(transferGuard_, mail != nullptr ? *mail : *ownMailer_);
  return *guardedMail_;
}

}  // namespace wb::gui
