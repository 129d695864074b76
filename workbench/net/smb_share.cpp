#include "workbench/net/smb_share.h"

#include <fcntl.h>
#include <libsmbclient.h>
#include <openssl/crypto.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "workbench/net/percent_encoding.h"

namespace wb::net {
namespace {

// OPENSSL_cleanse overwrites the bytes in a way the compiler does not optimise away, before the
// string is cleared.
void Wipe(std::string& secret) {
  if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}

// Copies text into one of libsmbclient's fixed buffers, cut to fit.
void CopyInto(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  // Room is left for the terminator: a 5-character user copied into a buffer of size 4 keeps 3
  // characters.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Percent-encodes one element of an smb:// URL (the library decodes every element).
std::string Encode(std::string_view element) { return PercentEncode(element, "-._~"); }

std::string ErrnoText(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Four random bytes give eight hex digits, so report.xls might become ~report.xls.3fa0c1d2.part.
// The random suffix makes it unlikely that the O_EXCL create meets an existing file.
std::string TemporaryName(std::string_view name) {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 4; ++i) {
    const unsigned value = device();
    suffix += kHex[(value >> 4) & 15];
    suffix += kHex[value & 15];
  }
  return "~" + std::string(name) + "." + suffix + ".part";
}

}  // namespace

struct SmbShare::Session {
  SMBCCTX* context = nullptr;
  ShareAccount account;
  std::string folderUrl;  // smb://server/share/folder, elements encoded

  ~Session() {
    if (context != nullptr) smbc_free_context(context, 1);
    Wipe(account.password);
  }

  // libsmbclient calls this when a server asks for credentials. The account comes from the Session
  // set as the context's user data, and the workgroup is left as the library filled it when no
  // domain is set.
  static void Authenticate(SMBCCTX* context, const char* /*server*/, const char* /*share*/, char* workgroup,
                           int workgroupSize, char* user, int userSize, char* password, int passwordSize) {
    const auto* self = static_cast<const Session*>(smbc_getOptionUserData(context));
    if (self == nullptr) return;
    if (!self->account.domain.empty()) CopyInto(self->account.domain, workgroup, workgroupSize);
    CopyInto(self->account.user, user, userSize);
    CopyInto(self->account.password, password, passwordSize);
  }

  std::string Url(std::string_view name) const { return folderUrl + "/" + Encode(name); }
};

SmbShare::SmbShare(std::chrono::milliseconds timeout) : timeout_(timeout) {}

SmbShare::~SmbShare() = default;

void SmbShare::Disconnect() { session_.reset(); }

ShareResult SmbShare::Connect(const ShareFolder& folder, const ShareAccount& account) {
  // The old session is dropped first, so a failed Connect leaves the share disconnected.
  Disconnect();
  auto session = std::make_unique<Session>();
  session->account = account;
  session->folderUrl = "smb://" + folder.server + "/" + Encode(folder.share);
  std::string element;
  // Splits the folder on '/', skips empty elements and encodes each one: the folder "a//b c" adds
  // /a/b%20c.
  for (const char ch : folder.folder + "/") {
    if (ch != '/') {
      element += ch;
    } else if (!element.empty()) {
      session->folderUrl += "/" + Encode(element);
      element.clear();
    }
  }

  SMBCCTX* context = smbc_new_context();
  if (context == nullptr) return {ShareStatus::Unreachable, "the SMB client could not be set up"};
  smbc_setDebug(context, 0);
  smbc_setTimeout(context, static_cast<int>(timeout_.count()));
  if (folder.port != 0) smbc_setPort(context, folder.port);
  // Guest login, Kerberos and the credential cache are turned off, so the login goes through
  // Authenticate with the given account.
  smbc_setOptionNoAutoAnonymousLogin(context, 1);
  smbc_setOptionUseKerberos(context, 0);
  smbc_setOptionFallbackAfterKerberos(context, 1);
  smbc_setOptionUseCCache(context, 0);
  // The pointer stays valid once session_ takes over the same object. On an early return, the
  // Session and its context are freed together.
  smbc_setOptionUserData(context, session.get());
  smbc_setFunctionAuthDataWithContext(context, &Session::Authenticate);
  if (smbc_init_context(context) == nullptr) {
    smbc_free_context(context, 1);
    return {ShareStatus::Unreachable, "the SMB client could not be set up"};
  }
  session->context = context;

  // The folder stat sorts any failure by errno: EACCES or EPERM means a refused login, ENOENT or
  // ENOTDIR a missing folder, and anything else an unreachable server.
  struct stat st {};
  errno = 0;
  if (smbc_getFunctionStat(context)(context, session->folderUrl.c_str(), &st) != 0) {
    const int error = errno;
    const std::string detail = ErrnoText("\\\\" + folder.server + "\\" + folder.share, error);
    switch (error) {
      case EACCES:
      case EPERM:
        return {ShareStatus::LoginRefused, detail};
      case ENOENT:
      case ENOTDIR:
        return {ShareStatus::NoFolder, detail};
      default:
        return {ShareStatus::Unreachable, detail};
    }
  }
  if (!S_ISDIR(st.st_mode)) return {ShareStatus::NoFolder, "not a folder"};
  session_ = std::move(session);
  return {};
}

ShareResult SmbShare::Copy(const std::filesystem::path& localFile, std::string_view name) {
  if (!session_) return {ShareStatus::CopyFailed, "not connected"};
  SMBCCTX* const context = session_->context;

  std::ifstream in(localFile, std::ios::binary);
  if (!in) return {ShareStatus::CopyFailed, ErrnoText(localFile.string(), ENOENT)};

  const std::string temporaryUrl = session_->Url(TemporaryName(name));
  const std::string targetUrl = session_->Url(name);
  // Every failure after the temporary file is created removes that file from the server. The last
  // size check does not use this, because the file then already carries its final name.
  auto failed = [&](std::string detail) {
    smbc_getFunctionUnlink(context)(context, temporaryUrl.c_str());
    return ShareResult{ShareStatus::CopyFailed, std::move(detail)};
  };

  errno = 0;
  SMBCFILE* file = smbc_getFunctionOpen(context)(context, temporaryUrl.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (file == nullptr) return {ShareStatus::CopyFailed, ErrnoText("create", errno)};

  std::array<char, 64 * 1024> buffer{};
  std::uint64_t written = 0;
  bool writeFailed = false;
  int writeError = 0;
  // A short write is retried from where it stopped; a write returning zero or less ends the copy
  // and keeps its errno.
  while (!writeFailed && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    std::size_t done = 0;
    while (done < got) {
      errno = 0;
      const ssize_t n = smbc_getFunctionWrite(context)(context, file, buffer.data() + done, got - done);
      if (n <= 0) {
        writeFailed = true;
        writeError = errno;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    written += done;
  }
  const bool readFailed = in.bad();
  errno = 0;
  // The file is closed even after a read or write failure, before either one is reported.
  const bool closeFailed = smbc_getFunctionClose(context)(context, file) != 0;
  const int closeError = errno;
  if (readFailed) return failed("reading " + localFile.string() + " failed");
  if (writeFailed) return failed(ErrnoText("write", writeError));
  if (closeFailed) return failed(ErrnoText("close", closeError));

  // Comparing sizes catches data the server did not store, before the name is changed.
  struct stat st {};
  if (smbc_getFunctionStat(context)(context, temporaryUrl.c_str(), &st) != 0 ||
      static_cast<std::uint64_t>(st.st_size) != written) {
    return failed("the copy on the server has the wrong size");
  }
  errno = 0;
  if (smbc_getFunctionRename(context)(context, temporaryUrl.c_str(), context, targetUrl.c_str()) != 0) {
    return failed(ErrnoText("rename", errno));
  }
  st = {};
  if (smbc_getFunctionStat(context)(context, targetUrl.c_str(), &st) != 0 ||
      static_cast<std::uint64_t>(st.st_size) != written) {
    return {ShareStatus::CopyFailed, "the copy on the server has the wrong size"};
  }
  return {};
}

}  // namespace wb::net
