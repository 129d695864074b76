#pragma once
// The report message: one multipart MIME message of high priority with the body
// text as its quoted-printable plain-text part and the data file as its one
// attachment.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wb::net {

struct MailAttachment {
  std::string fileName;  // the name it is attached under
  std::string bytes;
};

struct MailMessage {
  std::string from;     // mailbox address, also the envelope sender
  std::string to;       // mailbox address, also the envelope recipient
  std::string subject;
  std::string bodyText;                   // bytes in `charset`; lines end in "\n" or "\r\n"
  std::string charset = "windows-1251";   // of the body text and of non-ASCII names
  std::optional<MailAttachment> attachment;
};

// The file's bytes attached under the file's own name; nothing when it cannot be read.
std::optional<MailAttachment> AttachmentFromFile(const std::filesystem::path& file);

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
