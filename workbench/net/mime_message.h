#pragma once
// The report message on the wire: one multipart MIME message of high priority with
// the body text as its quoted-printable plain-text part and the data file as its one
// base64 attachment.
#include <ctime>
#include <string>
#include <string_view>

#include "workbench/core/mail_message.h"

namespace wb::net {

// Quoted-printable of text (RFC 2045): line ends become CRLF, no line is longer
// than 76 characters, '=', controls, bytes above 126, blanks at a line's end and a
// '.' at a line's start are written as =XX.
std::string QuotedPrintable(std::string_view text);

// Base64 in lines of 76 characters, each ending in CRLF.
std::string Base64Lines(std::string_view bytes);

// A date header value such as "Sun, 13 Dec 2026 09:30:00 +0400" (local time).
std::string MailDate(std::time_t when);

// The whole message as it goes over the wire, CRLF line ends throughout, with the
// high-priority headers "Priority: urgent" and "X-Priority: 2".
std::string BuildMimeMessage(const MailMessage& message, std::string_view boundary, std::string_view date);

}  // namespace wb::net
