#pragma once
// Sending one message over SMTP with implicit TLS (TLS from the first byte, port
// 465) and AUTH LOGIN. TLS is 1.2 or later; the server's certificate and its host
// name are verified against the system's CAs and an extra CA file when one is given.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "workbench/net/mime_message.h"

namespace wb::net {

struct MailServer {
  std::string host;
  std::uint16_t port = 465;
  std::string user;      // the AUTH LOGIN user name
  std::string password;  // held by the caller only for the send
  std::filesystem::path extraCaFile;  // PEM certificates trusted besides the system's; empty for none
  std::chrono::seconds timeout{60};
};

struct MailResult {
  bool ok = false;
  std::string error;  // the transport's error text when not ok; never holds the password
};

// The mail transport as the sending commands use it; the tests of the commands may
// stand another implementation in.
class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // Connects, logs in, sends the message from message.from to message.to and
  // disconnects, also when a step fails.
  virtual MailResult Send(const MailServer& server, const MailMessage& message) = 0;
};

// The real transport through libcurl.
class SmtpMailer final : public MailTransport {
 public:
  MailResult Send(const MailServer& server, const MailMessage& message) override;
};

}  // namespace wb::net
