#pragma once
// What the mail and the HTTP client share of libcurl: its one-time set-up and the
// TLS policy of every transfer.
#include <curl/curl.h>

#include <string>

namespace wb::net {

// curl_global_init, once per process, before the first handle.
void InitialiseCurlOnce();

// The TLS of a transfer: 1.2 or later, the server's certificate and its host name
// verified against the system's CAs and, when extraCaFile is not empty, the PEM
// certificates in it as well (a file that cannot be read fails the transfer).
// extraCaFile must outlive the transfer. CURLE_OK when every option was taken.
CURLcode ApplyTlsPolicy(CURL* curl, const std::string& extraCaFile);

}  // namespace wb::net
