#pragma once
// Copying report files into folders of the organisation's file server. A connection
// stands for one mapped drive: it is made to one folder with the share account,
// every copy goes into that folder, and it is dropped when done. The real share is
// wb::net::SmbShare (workbench/net/smb_share.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wb {

// A folder on the file server: the share is the first element of a path written
// as "\share\folder\..." (backslashes or slashes), the folder the rest.
struct ShareFolder {
  std::string server;       // host name or address
  std::uint16_t port = 0;   // 0: the SMB default (445)
  std::string share;
  std::string folder;       // inside the share, elements separated by '/'; empty for the share's root

  // Splits "\public\Orvest tervalo" into share "public" and folder "Orvest tervalo".
  static ShareFolder FromPath(std::string server, std::uint16_t port, std::string_view path);
};

// The account the connection logs in with. The password is held only while the
// connection lives and is wiped when it is dropped.
struct ShareAccount {
  std::string domain;  // empty: the client's default workgroup
  std::string user;
  std::string password;
};

enum class ShareStatus {
  Ok,
  Unreachable,   // no SMB server answered (refused, unknown host, timed out)
  LoginRefused,  // the server refused the account: wrong password, unknown user, or no access to the share
  NoFolder,      // logged in, but the share or the folder is not there
  CopyFailed,    // the local file could not be read or the copy could not be written
  NoTransport,   // the program's SMB client could not be loaded; nothing was tried
};

struct ShareResult {
  ShareStatus status = ShareStatus::Ok;
  std::string detail;  // the system's error text for a log or a test; never holds the password
  bool ok() const { return status == ShareStatus::Ok; }
};

// The share as the sending commands use it; the tests of the commands may stand
// another implementation in.
class Share {
 public:
  virtual ~Share() = default;
  // Drops an earlier connection, then connects to the folder with the account.
  virtual ShareResult Connect(const ShareFolder& folder, const ShareAccount& account) = 0;
  // Copies a local file into the connected folder under `name`, replacing a file
  // of that name. The copy is written under a temporary name, its size checked
  // and only then renamed over the old file, so a broken copy never replaces it.
  virtual ShareResult Copy(const std::filesystem::path& localFile, std::string_view name) = 0;
  // Drops the connection; harmless when there is none.
  virtual void Disconnect() = 0;
};

// Share::Copy of a unit's data file, which is read only when it is a plain file: a
// FIFO, a folder or a device in its place is a file that cannot be read (CopyFailed,
// nothing copied).
ShareResult CopyDataFile(Share& share, const std::filesystem::path& localFile, std::string_view name);

}  // namespace wb
