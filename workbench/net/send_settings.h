#pragma once
// What the sending commands read from the settings file: the file server, its
// share account and folders, the two mail channels and an extra CA file.
//
//   [share]   server, port (445), domain, user, password (secret),
//             capital_folder, units_folder, forward_folder ("\share\folder\...")
//   [mail]    report_mailbox, ca_file (optional; relative to the settings file's folder)
//   [organisation_mail]  server, port (465), user (the report mailbox), password (secret)
//   [backup_mail]        server, port (465), mailbox, user (the mailbox), password (secret)
#include <string>

#include "workbench/core/settings.h"
#include "workbench/net/smb_share.h"
#include "workbench/net/smtp_mailer.h"

namespace wb::net {

enum class SettingsStatus {
  Ok,
  Missing,         // a key the command needs is not in the file (or is empty)
  SecretsRefused,  // group or others may read the file, so its passwords are not read
};

template <class T>
struct FromSettings {
  SettingsStatus status = SettingsStatus::Ok;
  std::string key;  // "section/key" of the missing value
  T value{};
  bool ok() const { return status == SettingsStatus::Ok; }
};

struct ShareSettings {
  std::string server;
  std::uint16_t port = 0;  // 0: the SMB default
  ShareAccount account;
  std::string capitalFolder;  // the capital city's apparatus and district offices
  std::string unitsFolder;    // every other unit
  std::string forwardFolder;  // the capital city's files forwarded after its office's send

  // The folder as a connection target, e.g. Folder(capitalFolder).
  ShareFolder Folder(const std::string& path) const { return ShareFolder::FromPath(server, port, path); }
};

enum class MailChannel { Organisation, Backup };

struct MailChannelSettings {
  MailServer server;
  std::string from;  // the sending mailbox
  std::string to;    // the organisation's report mailbox
};

FromSettings<ShareSettings> ReadShareSettings(const Settings& settings);
FromSettings<MailChannelSettings> ReadMailChannel(const Settings& settings, MailChannel channel);

}  // namespace wb::net
