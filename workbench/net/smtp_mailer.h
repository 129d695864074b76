#pragma once
// The mail transport of workbench/core/mail_transport.h through libcurl.
#include "workbench/core/mail_transport.h"

namespace wb::net {

// The real transport through libcurl.
class SmtpMailer final : public MailTransport {
 public:
  MailResult Send(const MailServer& server, const MailMessage& message) override;
};

}  // namespace wb::net
