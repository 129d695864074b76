#pragma once
// The sending part of the main window: the three sending commands' seams. The real
// SMB share, SMTP mailer and settings file serve unless a test stands others in.
#include <filesystem>
#include <memory>
#include <string_view>

#include "statistics/app/form1.h"
#include "statistics/model/sending.h"
#include "workbench/core/transfer_guard.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/net/smb_share.h"
#include "workbench/net/smtp_mailer.h"

namespace tervalo {

// The file server, the share account and the mail channels from the settings file,
// read anew for every send; the passwords only while the file is its owner's alone.
class IniSendSettings : public SendSettingsSource {
 public:
  explicit IniSendSettings(std::filesystem::path file) : file_(std::move(file)) {}
  wb::FromSettings<ShareTargets> ReadShare() override;
  wb::FromSettings<wb::MailChannelSettings> ReadMail(wb::MailChannel channel) override;

 private:
  std::filesystem::path file_;
};

// What a send asks of the window: the check, the stamp, the print, the lock and the
// error window.
struct TForm1::Sending : SendWindow {
  explicit Sending(TForm1& form);

  // The share, the mail transport and the settings; null: the real ones below.
  wb::Share* share = nullptr;
  wb::MailTransport* mail = nullptr;
  SendSettingsSource* settings = nullptr;

  ReportSender Sender();

  CheckResult RunCheck() override;
  void WriteStamp(const wb::Date& date, const wb::TimeOfDay& time) override;
  void PrintForma1EM() override;
  void LockForMail(wb::MailChannel channel) override;
  void ShowErrorWindow() override;
  void FocusErrorWindow() override;

  TForm1& form;
  wb::net::SmbShare ownShare;
  wb::net::SmtpMailer ownMailer;
  IniSendSettings ownSettings;
  // Every mail send runs under the freeze guard: the window stays alive meanwhile.
  wb::gui::WindowTransferGuard transferGuard;
  std::unique_ptr<wb::GuardedMailTransport> guardedMail;  // made anew by Sender()
};

}  // namespace tervalo
