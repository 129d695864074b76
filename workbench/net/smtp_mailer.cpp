#include "workbench/net/smtp_mailer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

namespace wb::net {
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

// Adds the extra CA file to the store the handshake verifies against, which
// already holds the system's CAs.
CURLcode AddExtraCa(CURL* /*curl*/, void* sslContext, void* user) {
  const auto* file = static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (store == nullptr || X509_STORE_load_file(store, file->c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

MailResult SmtpMailer::Send(const MailServer& server, const MailMessage& message) {
  InitialiseCurlOnce();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return {false, "the mail client could not be set up"};
  CURL* const c = curl.get();

  const std::string host = server.host.find(':') != std::string::npos ? "[" + server.host + "]" : server.host;
  const std::string url = "smtps://" + host + ":" + std::to_string(server.port);
  const std::string from = "<" + message.from + ">";
  std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, ("<" + message.to + ">").c_str()));
  const std::string wire = BuildMimeMessage(message, NewBoundary(), MailDate(std::time(nullptr)));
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
  option(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {
    // A store shared between transfers would keep the extra CA; build it afresh.
    option(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    option(CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa);
    option(CURLOPT_SSL_CTX_DATA, &caFile);
  }
  option(CURLOPT_USERNAME, server.user.c_str());
  option(CURLOPT_PASSWORD, server.password.c_str());
  option(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  option(CURLOPT_MAIL_FROM, from.c_str());
  option(CURLOPT_MAIL_RCPT, recipients.get());
  option(CURLOPT_UPLOAD, 1L);
  option(CURLOPT_READFUNCTION, &ReadUpload);
  option(CURLOPT_READDATA, &upload);
  option(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(wire.size()));
  if (set != CURLE_OK) return {false, curl_easy_strerror(set)};

  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_OK) return {true, {}};
  std::string error = curl_easy_strerror(result);
  if (errorText[0] != '\0') error += std::string(": ") + errorText;
  return {false, error};
}

}  // namespace wb::net
