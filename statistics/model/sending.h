#pragma once
// Sending the report to the centre: the share channel (F10), which copies the
// unit's data file into its folder on the file server and, after a send of the
// capital-city office, forwards the capital city's files to a third folder; and the
// two mail channels, the organisation channel (F12) and the backup channel (F11),
// which mail the file as the one attachment of a high-priority message.
//
// Every channel saves the report, runs the check and refuses an empty report and,
// while restricted mode is on, a report with errors; after a successful send it
// prints Forma 1-EM in every month but January. No channel records that it sent.
//
// The steps are plain C++ over seams: the window (check, stamp, print, lock, error
// window), the settings file, the share and the mail transport.
#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/model/profile.h"
#include "statistics/model/settings_file.h"
#include "workbench/core/error_log.h"
#include "workbench/core/mail_transport.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_sending.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/share.h"

namespace tervalo {

// What the check tells a sender right after it ran.
using CheckResult = wb::SendCheck;

// What a send asks of the window around it.
class SendWindow {
 public:
  virtual ~SendWindow() = default;
  // The check of the selected unit (it saves and reloads the report first).
  virtual CheckResult RunCheck() = 0;
  // Writes the machine stamp into the working image: the version, this machine's
  // MAC and IPv4 address, and the date and time given.
  virtual void WriteStamp(const wb::Date& date, const wb::TimeOfDay& time) = 0;
  // The print command of Forma 1-EM.
  virtual void PrintForma1EM() = 0;
  // Locks the window while a mail channel sends: the channel's controls are hidden
  // or disabled until the error window is left or another unit is chosen.
  virtual void LockForMail(wb::MailChannel channel) = 0;
  // Shows the error window; gives it the keyboard focus.
  virtual void ShowErrorWindow() = 0;
  virtual void FocusErrorWindow() = 0;
};

// The share account and the three folders of the file server.
struct ShareTargets {
  wb::ShareAccount account;
  wb::ShareFolder capitalFolder;  // the capital city's own apparatus and its district offices
  wb::ShareFolder unitsFolder;    // every other unit
  wb::ShareFolder forwardFolder;  // the capital city's files forwarded after its office's send
};

// The settings file, read anew for every send (tervalo.ini in the working folder).
using SendSettingsSource = wb::SendSettingsSource<ShareTargets>;

// The refusal when the settings file lacks a value a send needs ("section/key"),
// or when it may not give its passwords because group or others may read it.
std::string SettingsRefusal(wb::SettingsStatus status, std::string_view key);

// The days of the month from which on the mail channels refuse to send.
inline constexpr wb::MailDeadlineDays kMailDeadlineDays{20, 15};

// True for the units whose files go to the capital city's folder (items 70 to 82).
bool SendsToCapitalFolder(int unit);

// The shared services and the error window's lines, which the forwarding fills.
struct SendServices : wb::ReportSendServices<ReportBook, SendWindow, ShareTargets> {
  wb::ErrorLog& errorLog;
};

// The three sending commands. Every data file name keeps the report period the
// program started with (the month of Today); only the deadline and the stamp read
// the date anew.
class ReportSender {
 public:
  explicit ReportSender(const SendServices& services) : s_(services) {}

  // The share channel (OneDrive1, F10).
  void SendOverShare();
  // The organisation mail channel (Mrkziaparatdanhesabatgndrmancaqaparatn1, F12)
  // and the backup mail channel (Etiyatvasitilavtomatikgndrm1, F11).
  void SendByMail(wb::MailChannel channel);

 private:
  // After a send of the capital-city office: its apparatus's and district offices'
  // files of the current period into the forwarding folder, each copied one
  // numbered in the error window.
  void ForwardCapitalUnitFiles(const ShareTargets& targets);
  // Shows the refusal and returns true when the check's result forbids the send.
  bool RefusedAfterCheck(const CheckResult& check, std::string_view form1EMText, std::string_view grossText);

  SendServices s_;
};

}  // namespace tervalo
