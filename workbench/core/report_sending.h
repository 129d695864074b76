#pragma once
// What the sending commands of both programs share: a mail channel's steps from the
// deadline to the success text, the copy into a share folder, the refusals and the
// care of the passwords. Each program gives its texts, its deadline day, its check,
// its lock and its settings; what follows a send (a print, the end of the program)
// and its share channel's own order stay with the program.
//
// The steps work over the core's interfaces of the share and the mail transport;
// the programs' model libraries, which link the core alone, run them with fakes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/core/mail_transport.h"
#include "workbench/core/platform.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/settings.h"
#include "workbench/core/share.h"

namespace wb {

// What the check tells a sender right after it ran.
struct SendCheck {
  // The check's save failed: the unit's file does not hold the figures checked.
  bool saveFailed = false;
  std::int32_t GrossErrorCount = 0;
  std::int32_t Form1EMErrorCount = 0;  // 0 in a program without that counter
};

// Errors block a send only while restricted mode is on.
bool BlocksSend(std::int32_t count, bool restrictedMode);

// The refusal when the settings file lacks a value a send needs ("section/key"), or
// when it may not give its passwords because group or others may read it.
std::string SendSettingsRefusal(std::string_view settingsFile, SettingsStatus status, std::string_view key);

// Overwrites a password when it goes out of scope, so that no copy of it lingers.
class SecretWipe {
 public:
  explicit SecretWipe(std::string& secret) : secret_(secret) {}
  ~SecretWipe();
  SecretWipe(const SecretWipe&) = delete;
  SecretWipe& operator=(const SecretWipe&) = delete;

 private:
  std::string& secret_;
};

// A fresh report message for one send: from and to as the channel's settings say,
// the data file's name as the subject, the body text, and the file's bytes as read
// now as the one attachment under its name. Nothing when the file cannot be read.
std::optional<MailMessage> ReportMessage(const MailChannelSettings& settings,
                                              const std::filesystem::path& file, std::string_view bodyText);

// Connects to the folder and copies the file into it under its own name, replacing
// an earlier copy. After CopyFailed and Copied the connection stays for the caller
// to drop; after ConnectFailed there is none.
enum class ShareCopy { ConnectFailed, CopyFailed, Copied };
struct ShareCopyOutcome {
  ShareCopy copy = ShareCopy::ConnectFailed;
  // Why the program's SMB client could not be loaded, when that failed the connection.
  std::string noTransport;
};
ShareCopyOutcome CopyIntoShareFolder(Share& share, const ShareFolder& folder, const ShareAccount& account,
                                     const std::filesystem::path& file);

// A failure's text for the user, with the reason on a paragraph of its own where
// there is one.
std::string WithReason(std::string_view text, std::string_view reason);

// A mail channel's texts and limit.
struct MailSendPlan {
  int deadlineDay = 0;              // from this day of the month on the channel refuses
  std::string_view deadline;        // shown from the deadline day on; the check does not run
  std::string_view emptyReport;     // the report is empty (adds up to 0)
  std::string_view form1EMErrors;   // restricted mode and Form1EMErrorCount above 0 (tested first);
                                    // empty: the program keeps no such count, nothing refuses on it
  std::string_view grossErrors;     // restricted mode and GrossErrorCount above 0
  std::string_view sendFailed;      // the check's save failed, or the file cannot be read
  std::string_view sent;            // the success text
  std::string_view body;            // the message's body text
  std::string_view settingsFile;    // named in the settings refusals
};

// What a mail send asks of the program around it.
class MailSendHost {
 public:
  virtual ~MailSendHost() = default;
  // The check of the selected unit (it saves and reloads the report first).
  virtual SendCheck RunCheck() = 0;
  // Whether the report is empty, as the program's saves decide it.
  virtual bool ReportEmpty() = 0;
  virtual bool RestrictedMode() = 0;
  // The channel's settings, read anew for this send.
  virtual FromSettings<MailChannelSettings> ReadMailSettings() = 0;
  // Locks the window while the channel sends; the lock outlives the command.
  virtual void LockForMail() = 0;
};

// A mail channel after its save, on day `day` of the month: the deadline, the check,
// the refusals, the settings, the lock, then one message of its own carrying `file`
// as it is now, and the success text. A refusal or a failure is shown (the
// transport's failure as its error text) and nothing is sent. True when the message
// went out; the caller then runs what follows its channel's send.
bool SendReportByMail(const MailSendPlan& plan, int day, const std::filesystem::path& file, MailSendHost& host,
                      MessageBoxes& boxes, MailTransport& mail);

// The days of the month from which on the two mail channels refuse to send.
struct MailDeadlineDays {
  int organisation = 0;
  int backup = 0;
  constexpr int Of(MailChannel channel) const {
    return channel == MailChannel::Organisation ? organisation : backup;
  }
};

// The settings file as a program's sends read it, anew for every send. ShareTarget is
// the program's share account with its folders.
template <class ShareTarget>
class SendSettingsSource {
 public:
  virtual ~SendSettingsSource() = default;
  virtual FromSettings<ShareTarget> ReadShare() = 0;
  virtual FromSettings<MailChannelSettings> ReadMail(MailChannel channel) = 0;
};

// The settings file itself; the passwords only while the file is its owner's alone.
// The program reads its share's folders.
template <class ShareTarget>
class SettingsFileSendSource : public SendSettingsSource<ShareTarget> {
 public:
  explicit SettingsFileSendSource(std::filesystem::path file) : file_(std::move(file)) {}
  FromSettings<MailChannelSettings> ReadMail(MailChannel channel) override {
    return ReadMailChannel(Settings::Load(file_), channel);
  }

 protected:
  std::filesystem::path file_;
};

// What a program's sending commands work with: its report book, the clock, the message
// boxes, its window, its settings file, the share and the mail transport. A program
// adds what only its own sends use.
template <class Book, class Window, class ShareTarget>
struct ReportSendServices {
  Book& book;
  Clock& clock;
  MessageBoxes& boxes;
  Window& window;
  SendSettingsSource<ShareTarget>& settings;
  Share& share;
  MailTransport& mail;
};

// A program's send services as a mail send sees them. Services gives book
// (CurrentReportEmpty(), state.RestrictedMode), window (RunCheck(), LockForMail(channel))
// and settings (ReadMail(channel)).
template <class Services>
class ServicesMailHost final : public MailSendHost {
 public:
  ServicesMailHost(const Services& s, MailChannel channel) : s_(s), channel_(channel) {}
  SendCheck RunCheck() override { return s_.window.RunCheck(); }
  bool ReportEmpty() override { return s_.book.CurrentReportEmpty(); }
  bool RestrictedMode() override { return s_.book.state().RestrictedMode; }
  FromSettings<MailChannelSettings> ReadMailSettings() override { return s_.settings.ReadMail(channel_); }
  void LockForMail() override { s_.window.LockForMail(channel_); }

 private:
  const Services& s_;
  MailChannel channel_;
};

// A mail channel of a program after its save: the selected unit's data file through
// SendReportByMail, with the services' boxes and mail transport. True when it went out.
template <class Services>
bool SendUnitReportByMail(const Services& s, MailChannel channel, const MailSendPlan& plan, int day) {
  ServicesMailHost<Services> host(s, channel);
  const std::filesystem::path file = s.book.UnitFile(s.book.state().SelectedUnit);
  return SendReportByMail(plan, day, file, host, s.boxes, s.mail);
}

}  // namespace wb
