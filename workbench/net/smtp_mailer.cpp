#include "workbench/net/smtp_mailer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "workbench/net/curl_tls.h"
#include "workbench/net/mime_message.h"

namespace wb::net {
namespace {

// A boundary that quoted-printable and base64 text can never contain ("=_").
std::string NewBoundary() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string boundary = "=_report_";
  for (int i = 0; i < 12; ++i) {
    const unsigned value = device();
    boundary += kHex[(value >> 4) & 15];
    boundary += kHex[value & 15];
  }
  return boundary;
}

struct Upload {
  std::string_view data;
  std::size_t at = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const std::size_t n = std::min(size * count, upload->data.size() - upload->at);
  std::memcpy(buffer, upload->data.data() + upload->at, n);
  upload->at += n;
  return n;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the conversation showed of the server's AUTH mechanisms, read from its EHLO
// reply as libcurl reads it: a line of the 2xx reply that reads "AUTH " after its
// code lists mechanisms, separated by spaces.
struct Conversation {
  bool inEhloReply = false;
  std::string partial;  // an incoming line not ended yet
  bool listsAuth = false;
  bool offersLogin = false;
  bool authSent = false;  // an AUTH command went out
  CURLcode result = CURLE_OK;
};

void ReadEhloLine(std::string_view line, Conversation& talk) {
  if (line.size() < 4 || line[0] != '2') return;
  line.remove_prefix(4);
  if (line.substr(0, 5) != "AUTH ") return;
  talk.listsAuth = true;
  line.remove_prefix(5);
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    if (line.substr(0, end) == "LOGIN") talk.offersLogin = true;
    line.remove_prefix(end);
  }
}

// libcurl's debug callback: it watches the commands and the EHLO reply. Nothing of
// what goes out is kept, as it carries the credentials.
int Watch(CURL* /*curl*/, curl_infotype type, char* data, std::size_t size, void* user) {
  auto* talk = static_cast<Conversation*>(user);
  const std::string_view text(data, size);
  if (type == CURLINFO_HEADER_OUT) {
    talk->inEhloReply = text.substr(0, 5) == "EHLO ";
    talk->authSent = talk->authSent || text.substr(0, 5) == "AUTH ";
    talk->partial.clear();
    return 0;
  }
  if (type != CURLINFO_HEADER_IN || !talk->inEhloReply) return 0;
  talk->partial.append(text);
  for (std::size_t end; (end = talk->partial.find('\n')) != std::string::npos;) {
    std::string_view line(talk->partial.data(), end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadEhloLine(line, *talk);
    talk->partial.erase(0, end + 1);
  }
  return 0;
}

// One connection that sends the message, logging in with AUTH LOGIN when withLogin
// and the server lists AUTH.
MailResult SendOnce(const MailServer& server, const MailMessage& message, std::string_view wire, bool withLogin,
                    Conversation& talk) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return {false, std::string(kMailClientNotSetUp)};
  CURL* const c = curl.get();

  const std::string host = server.host.find(':') != std::string::npos ? "[" + server.host + "]" : server.host;
  const std::string url = "smtps://" + host + ":" + std::to_string(server.port);
  const std::string from = "<" + message.from + ">";
  std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, ("<" + message.to + ">").c_str()));
  Upload upload{wire};
  const std::string caFile = server.extraCaFile.string();
  char errorText[CURL_ERROR_SIZE] = {};

  CURLcode set = CURLE_OK;
  auto option = [&](CURLoption o, auto value) {
    if (set == CURLE_OK) set = curl_easy_setopt(c, o, value);
  };
  option(CURLOPT_ERRORBUFFER, errorText);
  option(CURLOPT_URL, url.c_str());
  option(CURLOPT_PROTOCOLS_STR, "smtps");
  option(CURLOPT_NOSIGNAL, 1L);
  option(CURLOPT_CONNECTTIMEOUT, static_cast<long>(server.timeout.count()));
  option(CURLOPT_TIMEOUT, static_cast<long>(server.timeout.count()));
  option(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (set == CURLE_OK) set = ApplyTlsPolicy(c, caFile);
  if (withLogin) {
    option(CURLOPT_USERNAME, server.user.c_str());
    option(CURLOPT_PASSWORD, server.password.c_str());
    option(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  // The conversation goes to Watch only, never to the standard error.
  option(CURLOPT_DEBUGFUNCTION, &Watch);
  option(CURLOPT_DEBUGDATA, &talk);
  option(CURLOPT_VERBOSE, 1L);
  option(CURLOPT_MAIL_FROM, from.c_str());
  option(CURLOPT_MAIL_RCPT, recipients.get());
  option(CURLOPT_UPLOAD, 1L);
  option(CURLOPT_READFUNCTION, &ReadUpload);
  option(CURLOPT_READDATA, &upload);
  option(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(wire.size()));
  if (set != CURLE_OK) return {false, curl_easy_strerror(set)};

  const CURLcode result = curl_easy_perform(c);
  talk.result = result;
  if (result == CURLE_OK) return {true, {}};
  std::string error = curl_easy_strerror(result);
  if (errorText[0] != '\0') error += std::string(": ") + errorText;
  return {false, error};
}

}  // namespace

MailResult SmtpMailer::Send(const MailServer& server, const MailMessage& message) {
  InitialiseCurlOnce();
  const std::string wire = BuildMimeMessage(message, NewBoundary(), MailDate(std::time(nullptr)));
  Conversation talk;
  const MailResult sent = SendOnce(server, message, wire, true, talk);
  // The server listed AUTH without LOGIN: the connection ended after its EHLO reply,
  // before any AUTH or MAIL. A channel that logs in only when LOGIN is offered sends
  // without authentication.
  if (!sent.ok && server.login == MailLogin::WhenOffered && talk.result == CURLE_LOGIN_DENIED && talk.listsAuth &&
      !talk.offersLogin && !talk.authSent) {
    Conversation again;
    return SendOnce(server, message, wire, false, again);
  }
  return sent;
}

}  // namespace wb::net
