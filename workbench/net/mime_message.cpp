/*
 * Builds a mail as text with CRLF line ends: multipart/mixed, holding a quoted-printable text part
 * and at most one base64 attachment. Non-ASCII subjects become encoded words, and non-ASCII file
 * names use the extended parameter form. MailDate formats the Date header from local time with its
 * UTC offset.
 */
#include "workbench/net/mime_message.h"

#include <openssl/evp.h>

#include <vector>

#include "workbench/net/percent_encoding.h"

namespace wb::net {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsPlainAscii(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Only bytes 32 to 126 count, so a tab or any byte of 127 or more makes the text not plain.
    if (c < 32 || c > 126) return false;
  }
  return true;
}

std::string Base64(std::string_view bytes) {
  // Four characters for every three bytes, rounded up, plus one for the NUL EVP_EncodeBlock
  // writes: 5 bytes give 8 + 1. The resize drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// A header text: as it is when it is printable ASCII, else one encoded word (RFC 2047).
std::string HeaderText(std::string_view text, std::string_view charset) {
  if (IsPlainAscii(text)) return std::string(text);
  // The whole text goes into a single encoded word, however long.
  return "=?" + std::string(charset) + "?B?" + Base64(text) + "?=";
}

// A parameter such as name="file": quoted when it is plain ASCII, else in the
// extended form name*=charset''%XX (RFC 2231).
std::string Parameter(std::string_view name, std::string_view value, std::string_view charset) {
  bool plain = IsPlainAscii(value);
  // A quote or a backslash would need escaping inside quotes, so either one forces the extended
  // form.
  for (const char ch : value) plain = plain && ch != '"' && ch != '\\';
  if (plain) return std::string(name) + "=\"" + std::string(value) + "\"";
  return std::string(name) + "*=" + std::string(charset) + "''" + PercentEncode(value, ".-_");
}

}  // namespace

std::string QuotedPrintable(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A CR just before an LF is dropped, so CRLF and LF both end a line. The text after the last
    // LF is the final line, so "a\n" gives the lines "a" and "".
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  std::string out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) out += "\r\n";
    const std::string_view line = lines[l];
    std::size_t length = 0;  // of the encoded line written so far
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      const bool last = i + 1 == line.size();
      auto token = [&](bool atStart) {
        const bool blank = c == ' ' || c == '\t';
        // Printable characters are literal except '=' and a '.' starting an encoded line. A blank
        // is literal unless it ends the line, so "a " becomes "a=20".
        const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && atStart)) || (blank && !last);
        if (literal) return std::string(1, static_cast<char>(c));
        return std::string{'=', kHex[c >> 4], kHex[c & 15]};
      };
      std::string t = token(length == 0);
      // A soft break "=" needs one column, except after the line's last character.
      const std::size_t limit = last ? 76 : 75;
      // After a soft break the token is worked out again as a line start, because a '.' must then
      // be encoded.
      if (length + t.size() > limit) {
        out += "=\r\n";
        length = 0;
        t = token(true);
      }
      out += t;
      length += t.size();
    }
  }
  return out;
}

std::string Base64Lines(std::string_view bytes) {
  std::string out;
  // 57 bytes encode to 76 characters, one full line per chunk.
  for (std::size_t at = 0; at < bytes.size(); at += 57) {
    out += Base64(bytes.substr(at, 57));
    out += "\r\n";
  }
  return out;
}

std::string MailDate(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // tm_gmtoff is seconds east of UTC: 14400 gives "+0400" and -5400 gives "-0130".
  const long offsetMinutes = local.tm_gmtoff / 60;
  const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday],
                local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
  return text;
}

std::string BuildMimeMessage(const MailMessage& message, std::string_view boundary, std::string_view date) {
  const std::string b(boundary);
  std::string out;
  out += "From: " + message.from + "\r\n";
  out += "To: " + message.to + "\r\n";
  out += "Subject: " + HeaderText(message.subject, message.charset) + "\r\n";
  out += "Date: " + std::string(date) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  // Every message is marked urgent.
  out += "Priority: urgent\r\n";
  out += "X-Priority: 2\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n";
  out += "\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  // The preamble line is followed by the opening boundary of the text part.
  out += "\r\n--" + b + "\r\n";
  out += "Content-Type: text/plain; charset=" + message.charset + "\r\n";
  out += "Content-Transfer-Encoding: quoted-printable\r\n";
  out += "\r\n";
  // The CRLF before a boundary belongs to the boundary: the text ends where it ends.
  out += QuotedPrintable(message.bodyText);
  if (message.attachment) {
    const MailAttachment& a = *message.attachment;
    out += "\r\n--" + b + "\r\n";
    out += "Content-Type: application/octet-stream; " + Parameter("name", a.fileName, message.charset) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + Parameter("filename", a.fileName, message.charset) + "\r\n";
    out += "\r\n";
    out += Base64Lines(a.bytes);
  }
  // The closing boundary ends with "--".
  out += "\r\n--" + b + "--\r\n";
  return out;
}

}  // namespace wb::net
