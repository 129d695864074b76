#include "workbench/net/curl_tls.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace wb::net {
namespace {

// Adds the extra CA file to the store the handshake verifies against, which already
// holds the system's CAs.
CURLcode AddExtraCa(CURL* /*curl*/, void* sslContext, void* user) {
  const auto* file = static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (store == nullptr || X509_STORE_load_file(store, file->c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

}  // namespace

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLcode ApplyTlsPolicy(CURL* curl, const std::string& extraCaFile) {
  CURLcode set = CURLE_OK;
  const auto option = [&](CURLoption o, auto value) {
    if (set == CURLE_OK) set = curl_easy_setopt(curl, o, value);
  };
  option(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!extraCaFile.empty()) {
    // A store shared between transfers would keep the extra CA; build it afresh.
    option(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    option(CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa);
    option(CURLOPT_SSL_CTX_DATA, &extraCaFile);
  }
  return set;
}

}  // namespace wb::net
