#pragma once
// Sending the complaints report to the centre: the share channel (F10), which copies
// the unit's data file into the one folder of the file server, and the two mail
// channels, the organisation channel (F12) and the backup channel (F11), which mail
// the file as the one attachment of a high-priority message.
//
// Every channel saves the report, runs the check and refuses an empty report and,
// while restricted mode is on, a report with errors. The share channel ends the
// program once it has tried the copy, the backup channel after a successful send;
// nothing is printed and nothing records that a report was sent.
//
// The steps are plain C++ over seams: the window (check, lock), the settings file,
// the share, the mail transport and the end of the process.
#include <string>
#include <string_view>

#include "complaints/model/profile.h"
#include "complaints/model/settings_file.h"
#include "workbench/core/mail_transport.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_sending.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/share.h"

namespace brannoc {

// The key of the share folder in its [share] section of the settings file.
inline constexpr std::string_view kShareFolderKey = "folder";

// What a send asks of the window around it.
class SendWindow {
 public:
  virtual ~SendWindow() = default;
  // The check of the selected unit (it saves and reloads the report first): whether
  // that save failed, and GrossErrorCount.
  virtual wb::SendCheck RunCheck() = 0;
  // Locks the window while a mail channel sends: the channel's controls are hidden
  // or disabled until the error window loses the focus.
  virtual void LockForMail(wb::MailChannel channel) = 0;
};

// The share account and the folder of the file server.
struct ShareTarget {
  wb::ShareAccount account;
  wb::ShareFolder folder;
};

// The settings file, read anew for every send (brannoc.ini in the working folder).
using SendSettingsSource = wb::SendSettingsSource<ShareTarget>;

// The refusal when the settings file lacks a value a send needs ("section/key"),
// or when it may not give its passwords because group or others may read it.
std::string SettingsRefusal(wb::SettingsStatus status, std::string_view key);

// The days of the month from which on the mail channels refuse to send.
inline constexpr wb::MailDeadlineDays kMailDeadlineDays{29, 28};

// The shared services and the end of the process, which the sends bring about.
struct SendServices : wb::ReportSendServices<ReportBook, SendWindow, ShareTarget> {
  wb::ProcessEnder& ender;
};

// The three sending commands. Each reads the system date into Today first.
class ReportSender {
 public:
  explicit ReportSender(const SendServices& services) : s_(services) {}

  // The share channel (Prokuroluundaxilibksizrindngndrm1, F10).
  void SendOverShare();
  // The organisation mail channel (Mrkziaparatdanhesabatgndrmancaqaparatn1, F12)
  // and the backup mail channel (Etiyatvasitilavtomatikgndrm1, F11).
  void SendByMail(wb::MailChannel channel);

 private:
  SendServices s_;
};

}  // namespace brannoc
