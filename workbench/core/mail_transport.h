#pragma once
// Sending one message over SMTP with implicit TLS (TLS from the first byte, port
// 465) and AUTH LOGIN. TLS is 1.2 or later; the server's certificate and its host
// name are verified against the system's CAs and an extra CA file when one is given.
// The send blocks until it ends; the programs run it under their freeze guard
// (workbench/core/transfer_guard.h). The real transport is wb::net::SmtpMailer
// (workbench/net/smtp_mailer.h).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "workbench/core/mail_message.h"

namespace wb {

// When a send logs in with AUTH LOGIN.
enum class MailLogin {
  // Whenever the server's EHLO reply lists AUTH at all: a server that lists AUTH
  // without LOGIN refuses the send ("Login denied"); one that lists no AUTH takes
  // the message without authentication.
  Always,
  // Only when the server's EHLO reply lists LOGIN among its AUTH mechanisms;
  // otherwise the message goes without authentication. (A server that lists AUTH
  // without LOGIN is told so on a second connection: the first ends after the EHLO
  // reply, before any AUTH or MAIL.)
  WhenOffered,
};

struct MailServer {
  std::string host;
  std::uint16_t port = 465;
  std::string user;      // the AUTH LOGIN user name
  std::string password;  // held by the caller only for the send
  std::filesystem::path extraCaFile;  // PEM certificates trusted besides the system's; empty for none
  std::chrono::seconds timeout{60};
  MailLogin login = MailLogin::Always;
};

struct MailResult {
  bool ok = false;
  std::string error;  // the transport's error text when not ok; never holds the password
};

// The error of a send for which no mail client could be set up.
inline constexpr std::string_view kMailClientNotSetUp = "E-poçt müştərisi qurula bilmədi";

// The mail transport as the sending commands use it; the tests of the commands may
// stand another implementation in.
class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // Connects, logs in as server.login says, sends the message from message.from to
  // message.to and disconnects, also when a step fails.
  virtual MailResult Send(const MailServer& server, const MailMessage& message) = 0;
};

}  // namespace wb
