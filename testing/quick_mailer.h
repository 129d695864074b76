#pragma once
// The real mailer with its time-out shortened for the tests (60 s in the programs),
// counting its sends; for the tests against a server that never answers.
#include <atomic>
#include <chrono>

#include "workbench/net/smtp_mailer.h"

namespace testing_fakes {

class QuickMailer : public wb::MailTransport {
 public:
  wb::MailResult Send(const wb::MailServer& server, const wb::MailMessage& message) override {
    ++sends;
    wb::MailServer quick = server;
    quick.timeout = timeout;
    return wb::net::SmtpMailer().Send(quick, message);
  }
  std::atomic<int> sends{0};
  // Short against a server that never answers, long enough for one that does.
  std::chrono::seconds timeout{1};
};

}  // namespace testing_fakes
