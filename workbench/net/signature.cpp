/*
 * Checks detached Ed25519 signatures with OpenSSL. A PublicKey is made only from a PEM public key
 * of type Ed25519, and it holds the EVP_PKEY in a shared_ptr, so copies share one key. VerifyFile
 * maps the whole file read-only and passes its bytes to Verify. Verify checks the 64-byte
 * signature in one EVP_DigestVerify call, since Ed25519 signs the raw message with no separate
 * digest step.
 */
#include "workbench/net/signature.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wb::net {
namespace {

// Ed25519 signatures are 64 bytes, so any other length is rejected before OpenSSL is called.
constexpr std::size_t kSignatureBytes = 64;

struct MdContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The file's bytes, mapped for reading.
class MappedFile {
 public:
  // The descriptor is closed before the constructor returns, and the mapping stays valid after
  // that. An empty regular file counts as ok with no mapping, since mmap refuses a length of zero,
  // and bytes() then gives an empty view.
  explicit MappedFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error_ = std::strerror(errno);
      return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      error_ = "not a regular file";
    } else if (status.st_size == 0) {
      ok_ = true;
    } else {
      size_ = static_cast<std::size_t>(status.st_size);
      void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (data == MAP_FAILED) {
        error_ = std::strerror(errno);
        size_ = 0;
      } else {
        data_ = data;
        ok_ = true;
      }
    }
    ::close(fd);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (data_ != nullptr) ::munmap(data_, size_);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  std::string_view bytes() const {
    return data_ == nullptr ? std::string_view() : std::string_view(static_cast<const char*>(data_), size_);
  }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  bool ok_ = false;
  std::string error_;
};

}  // namespace

std::optional<PublicKey> PublicKey::FromPem(std::string_view pem, std::string& error) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (bio == nullptr) {
    error = "the key could not be read";
    return std::nullopt;
  }
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (key == nullptr) {
    error = "no PEM public key";
    return std::nullopt;
  }
  // The key is owned from here on, so it is freed on the wrong-type return below.
  std::shared_ptr<EVP_PKEY> owned(key, EVP_PKEY_free);
  if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
    error = "the public key is not an Ed25519 key";
    return std::nullopt;
  }
  return PublicKey(std::move(owned));
}

// Reads the whole file as bytes and parses it with FromPem; a file that cannot be opened gives its
// error without any parsing.
std::optional<PublicKey> PublicKey::FromPemFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the key file " + file.string() + " cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromPem(text.str(), error);
}

bool PublicKey::Verify(std::string_view message, std::string_view signature) const {
  if (signature.size() != kSignatureBytes) return false;
  std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
  // The null digest is needed because OpenSSL verifies Ed25519 in one shot, with no separate hash.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

bool PublicKey::VerifyFile(const std::filesystem::path& file, std::string_view signature, std::string& error) const {
  if (signature.size() != kSignatureBytes) {
    error = "imza " + std::to_string(kSignatureBytes) + " baytdan ibarət deyil";
    return false;
  }
  // A file that cannot be opened, is not a regular file, or fails to map puts the reason into
  // error.
  const MappedFile mapped(file);
  if (!mapped.ok()) {
    error = file.string() + " faylı oxuna bilmədi: " + mapped.error();
    return false;
  }
  if (!Verify(mapped.bytes(), signature)) {
    error = "imza fayla uyğun gəlmir";
    return false;
  }
  return true;
}

}  // namespace wb::net
