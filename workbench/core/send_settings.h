#pragma once
// What the sending commands read from the settings file: the file server, its
// share account and folders, the two mail channels and an extra CA file.
//
//   [share]   server, port (445), domain, user, password (secret), and the folders
//             ("\share\folder\...") under the keys the program names: tervalo's
//             capital_folder, units_folder and forward_folder, brannoc's folder
//   [mail]    report_mailbox, ca_file (optional; relative to the settings file's folder)
//   [organisation_mail]  server, port (465), user (the report mailbox), password (secret)
//   [backup_mail]        server, port (465), mailbox, user (the mailbox), password (secret)
// The organisation channel logs in with AUTH LOGIN whenever the server lists AUTH,
// the backup channel only when the server lists LOGIN (wb::MailLogin).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/mail_transport.h"
#include "workbench/core/settings.h"
#include "workbench/core/share.h"

namespace wb {

enum class SettingsStatus {
  Ok,
  Missing,         // a key the command needs is not in the file (or is empty)
  SecretsRefused,  // group or others may read the file, so its passwords are not read
  UnusableFileName,  // a file name holds a NUL byte or another control character (IsUsableFileName)
};

template <class T>
struct FromSettings {
  SettingsStatus status = SettingsStatus::Ok;
  std::string key;  // "section/key" of the missing or refused value
  T value{};
  bool ok() const { return status == SettingsStatus::Ok; }
};

struct ShareSettings {
  std::string server;
  std::uint16_t port = 0;  // 0: the SMB default
  ShareAccount account;
  // The folders' paths, in the order of the keys asked for.
  std::vector<std::string> folders;

  // A folder as a connection target, e.g. Folder(folders[0]).
  ShareFolder Folder(const std::string& path) const { return ShareFolder::FromPath(server, port, path); }
};

enum class MailChannel { Organisation, Backup };

struct MailChannelSettings {
  MailServer server;
  std::string from;  // the sending mailbox
  std::string to;    // the organisation's report mailbox
};

// The share's server and account and the folders under folderKeys, each required.
FromSettings<ShareSettings> ReadShareSettings(const Settings& settings, std::initializer_list<std::string_view> folderKeys);
FromSettings<MailChannelSettings> ReadMailChannel(const Settings& settings, MailChannel channel);

}  // namespace wb
