#pragma once
// The sending part of the main window: the seams of the three sending commands. The
// real SMB share, SMTP mailer and settings file serve unless a test stands others in.
#include <filesystem>
#include <memory>

#include "complaints/app/form1.h"
#include "complaints/model/sending.h"
#include "workbench/core/transfer_guard.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/net/smb_share.h"
#include "workbench/net/smtp_mailer.h"

namespace brannoc {

// The file server, the share account and folder, and the mail channels from the
// settings file, read anew for every send; the passwords only while the file is its
// owner's alone.
class IniSendSettings : public SendSettingsSource {
 public:
  explicit IniSendSettings(std::filesystem::path file) : file_(std::move(file)) {}
  wb::FromSettings<ShareTarget> ReadShare() override;
  wb::FromSettings<wb::MailChannelSettings> ReadMail(wb::MailChannel channel) override;

 private:
  std::filesystem::path file_;
};

// What a send asks of the window: the check and the lock.
struct TForm1::Sending : SendWindow {
  explicit Sending(TForm1& form);

  // The share, the mail transport and the settings; null: the real ones below.
  wb::Share* share = nullptr;
  wb::MailTransport* mail = nullptr;
  SendSettingsSource* settings = nullptr;

  ReportSender Sender();

  // The check of the selected unit (TForm1::Birbiryoxlama1Click), then whether its
  // save failed and GrossErrorCount.
  wb::SendCheck RunCheck() override;
  void LockForMail(wb::MailChannel channel) override;

  TForm1& form;
  wb::net::SmbShare ownShare;
  wb::net::SmtpMailer ownMailer;
  IniSendSettings ownSettings;
  // Every mail send runs under the freeze guard: the window stays alive meanwhile.
  wb::gui::WindowTransferGuard transferGuard;
  std::unique_ptr<wb::GuardedMailTransport> guardedMail;  // made anew by Sender()
};

}  // namespace brannoc
