#pragma once
// Detached Ed25519 signatures (OpenSSL). The organisation signs each build it offers
// for update with its private key; the programs hold only the public key:
//
//   openssl genpkey -algorithm ed25519 -out update_private.pem     (kept by the organisation)
//   openssl pkey -in update_private.pem -pubout -out update_public.pem
//   openssl pkeyutl -sign -rawin -inkey update_private.pem -in project1.rar -out project1.rar.sig
//
// The signature file holds the 64 raw signature bytes over the whole file.
#include <openssl/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/core/self_update.h"

namespace wb::net {

class PublicKey final : public wb::SignatureCheck {
 public:
  // An Ed25519 public key in PEM ("-----BEGIN PUBLIC KEY-----"); nothing, with the
  // reason in error, for anything else.
  static std::optional<PublicKey> FromPem(std::string_view pem, std::string& error);
  static std::optional<PublicKey> FromPemFile(const std::filesystem::path& file, std::string& error);

  // True when signature is this key's signature of message.
  bool Verify(std::string_view message, std::string_view signature) const;
  bool VerifyFile(const std::filesystem::path& file, std::string_view signature, std::string& error) const override;

 private:
  explicit PublicKey(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}
  std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace wb::net
