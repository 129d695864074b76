#pragma once
// HEAD and GET over HTTPS with libcurl. Only https is spoken (redirects too); TLS is
// 1.2 or later with the server's certificate and host name verified against the
// system's CAs and an extra CA file when one is given. One client keeps its
// connection and its cookies from request to request.
#include <filesystem>
#include <memory>
#include <string>

#include "workbench/core/self_update.h"

namespace wb::net {

struct HttpOptions {
  std::filesystem::path extraCaFile;  // PEM certificates trusted besides the system's; empty for none
  std::string userAgent;              // empty: none is sent
  std::string accept;                 // empty: "*/*"
  // The HTTP proxy every request goes through ("host:port"; HTTPS through its CONNECT
  // tunnel, so TLS and its verification still run end to end); empty: none, whatever
  // the environment says.
  std::string proxy = {};
};

class HttpClient final : public wb::HttpTransport {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  wb::HeadResult Head(const std::string& url, const wb::TransferLimits& limits) override;
  wb::GetResult Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress& progress,
                    const wb::TransferLimits& limits) override;

 private:
  struct Handle;
  HttpOptions options_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace wb::net
