#pragma once
// The share of workbench/core/share.h over SMB through libsmbclient.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "workbench/core/share.h"

namespace wb::net {

// The real share through libsmbclient. Every connection has a context of its own,
// freed when the connection is dropped: nothing of one connection (servers,
// sessions, credentials) outlives it.
class SmbShare final : public Share {
 public:
  explicit SmbShare(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  ~SmbShare() override;
  SmbShare(const SmbShare&) = delete;
  SmbShare& operator=(const SmbShare&) = delete;

  ShareResult Connect(const ShareFolder& folder, const ShareAccount& account) override;
  ShareResult Copy(const std::filesystem::path& localFile, std::string_view name) override;
  void Disconnect() override;

  struct Session;  // the libsmbclient context and the account it logs in with

 private:
  std::chrono::milliseconds timeout_;
  std::unique_ptr<Session> session_;
};

}  // namespace wb::net
