#pragma once
// The report message: one multipart MIME message of high priority with the body
// text as its plain-text part and the data file as its one attachment. Its form on
// the wire is the mail transport's (workbench/net/mime_message.h).
#include <optional>
#include <string>

namespace wb {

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

}  // namespace wb
