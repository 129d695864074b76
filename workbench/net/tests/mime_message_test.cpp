/*
 * Checks the mail encoders against exact expected text. They cover quoted-printable with soft
 * breaks, base64 in lines of 76, and a whole multipart message with a fixed boundary and date.
 * Lines splits encoder output on CRLF, so per-line rules can be checked.
 */
#include "workbench/net/mime_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wb::net::Base64Lines;
using wb::net::BuildMimeMessage;
using wb::MailMessage;
using wb::net::QuotedPrintable;

// Splits on CRLF only, and a bare LF stays inside its line. A trailing CRLF gives no empty last
// line: "a\r\nb\r\n" gives {"a", "b"}, and "" gives {}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(QuotedPrintable, EncodesWhatMustBeEncoded) {
  struct Case {
    std::string text, encoded;
  };
  // "=" is always encoded. A space or tab is encoded only before a line end, and a dot only at a
  // line start. Bytes of 127 and above come out in upper-case hex. LF and CRLF both become CRLF,
  // while a bare CR is encoded.
  const Case cases[] = {
      {"Avtomatik gonderme.  Vahid shebekeden v.100", "Avtomatik gonderme.  Vahid shebekeden v.100"},
      {"a=b", "a=3Db"},
      {"end ", "end=20"},
      {"tab\t", "tab=09"},
      {".dot at the start", "=2Edot at the start"},
      {"\xC0\xFF\x7F", "=C0=FF=7F"},
      {"one\ntwo", "one\r\ntwo"},
      {"one\r\ntwo\n", "one\r\ntwo\r\n"},
      {"blank \n.next", "blank=20\r\n=2Enext"},
      {"bare\rreturn", "bare=0Dreturn"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedPrintable(c.text), c.encoded) << c.text;
}

TEST(QuotedPrintable, BreaksLongLinesSoftlyWithoutSplittingACode) {
  // 76 characters fit on the last line of a row; one more needs a soft break.
  EXPECT_EQ(QuotedPrintable(std::string(76, 'x')), std::string(76, 'x'));
  // 75 characters plus "=" make 76 on the broken line, and the last two go on the next.
  EXPECT_EQ(QuotedPrintable(std::string(77, 'x')), std::string(75, 'x') + "=\r\n" + "xx");

  // All "=" (three characters each), a long line with a space and dots, and 150 high bytes all
  // force breaks near codes.
  const std::string texts[] = {std::string(100, '='), std::string(200, 'y') + " " + std::string(40, '.'),
                               std::string(150, '\xE9')};
  for (const std::string& text : texts) {
    const std::string encoded = QuotedPrintable(text);
    const std::vector<std::string> lines = Lines(encoded);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 76u) << lines[i];
      ASSERT_FALSE(lines[i].empty());
      EXPECT_NE(lines[i].front(), '.') << "a line must not start with a dot";
      if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].back(), '=') << "a soft break ends every line but the last";
      }
    }
    // The soft breaks fall between codes: the text without them decodes back.
    std::string decoded;
    // Soft breaks are stripped, then each =XX is decoded by hand. This works because these texts
    // hold no line breaks, so no hard CRLF needs decoding.
    const std::string unbroken = [&] {
      std::string s = encoded;
      for (std::size_t at; (at = s.find("=\r\n")) != std::string::npos;) s.erase(at, 3);
      return s;
    }();
    for (std::size_t i = 0; i < unbroken.size(); ++i) {
      if (unbroken[i] == '=') {
        decoded += static_cast<char>(std::stoi(unbroken.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += unbroken[i];
      }
    }
    EXPECT_EQ(decoded, text);
  }
}

TEST(Base64Lines, WritesLinesOf76) {
  // 57 bytes fill one 76-character line, so 115 bytes give two full lines and one byte, padded
  // with "==".
  const std::string bytes(57 * 2 + 1, '\xAB');
  const std::vector<std::string> lines = Lines(Base64Lines(bytes));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 76u);
  EXPECT_EQ(lines[1].size(), 76u);
  EXPECT_EQ(lines[2], "qw==");
  EXPECT_EQ(Base64Lines(""), "");
}

TEST(BuildMimeMessage, WritesTheHighPriorityMessageWithOneAttachment) {
  MailMessage message;
  message.from = "reports@example.org";
  message.to = "centre@example.org";
  message.subject = "valmir_rayon_noyabr.stat";
  message.bodyText = "Avtomatik gonderme.  Vahid shebekeden v.100";
  message.attachment = wb::MailAttachment{"valmir_rayon_noyabr.stat", std::string("\x00\x01\xFEZ", 4)};
  // A fixed boundary and date make the whole wire text exact. The body is sent quoted-printable
  // and the four attachment bytes, including a zero byte, as base64.
  EXPECT_EQ(BuildMimeMessage(message, "=_b", "Sun, 13 Dec 2026 09:30:00 +0400"),
            "From: reports@example.org\r\n"
            "To: centre@example.org\r\n"
            "Subject: valmir_rayon_noyabr.stat\r\n"
            "Date: Sun, 13 Dec 2026 09:30:00 +0400\r\n"
            "MIME-Version: 1.0\r\n"
            "Priority: urgent\r\n"
            "X-Priority: 2\r\n"
            "Content-Type: multipart/mixed; boundary=\"=_b\"\r\n"
            "\r\n"
            "This is a multi-part message in MIME format.\r\n"
            "\r\n"
            "--=_b\r\n"
            "Content-Type: text/plain; charset=windows-1251\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n"
            "\r\n"
            "Avtomatik gonderme.  Vahid shebekeden v.100\r\n"
            "--=_b\r\n"
            "Content-Type: application/octet-stream; name=\"valmir_rayon_noyabr.stat\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename=\"valmir_rayon_noyabr.stat\"\r\n"
            "\r\n"
            "AAH+Wg==\r\n"
            "\r\n"
            "--=_b--\r\n");
}

TEST(BuildMimeMessage, EncodesNamesThatAreNotPlainAscii) {
  MailMessage message;
  message.subject = "hesabat \xFD.stat";
  message.attachment = wb::MailAttachment{"hesabat \xFD.stat", "x"};
  const std::string wire = BuildMimeMessage(message, "=_b", "date");
  // A name with a byte above 127 is sent as a windows-1251 base64 word in the subject. In the
  // filename parameter it is percent-encoded, with the space as %20.
  EXPECT_NE(wire.find("Subject: =?windows-1251?B?aGVzYWJhdCD9LnN0YXQ=?=\r\n"), std::string::npos) << wire;
  EXPECT_NE(wire.find("filename*=windows-1251''hesabat%20%FD.stat\r\n"), std::string::npos) << wire;
}

}  // namespace
