#pragma once
// The share and the mail transport a main window's sending commands go through: the
// real SMB share and SMTP mailer unless a test stands others in, the mail always under
// the window's freeze guard, so that the window stays alive while a message goes out.
#include <memory>

#include "workbench/core/mail_transport.h"
#include "workbench/core/share.h"
#include "workbench/core/transfer_guard.h"
#include "workbench/gui/transfer_guard.h"

namespace wb::gui {

class SendTransports {
 public:
  SendTransports();
  ~SendTransports();
  SendTransports(const SendTransports&) = delete;
  SendTransports& operator=(const SendTransports&) = delete;

  // The share and the mail transport; null: the real ones.
  wb::Share* share = nullptr;
  wb::MailTransport* mail = nullptr;

  wb::Share& ShareInUse() { return share != nullptr ? *share : *ownShare_; }
  // The mail transport in use under the freeze guard, made anew for every send.
  wb::MailTransport& GuardedMail();

 private:
  std::unique_ptr<wb::Share> ownShare_;
  std::unique_ptr<wb::MailTransport> ownMailer_;
  WindowTransferGuard transferGuard_;
  std::unique_ptr<wb::GuardedMailTransport> guardedMail_;
};

}  // namespace wb::gui
