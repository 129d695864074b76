#pragma once
// The sending part of the main window: the seams of the three sending commands. The
// real SMB share, SMTP mailer and settings file serve unless a test stands others in.

#include "complaints/app/form1.h"
#include "complaints/model/sending.h"
#include "workbench/window_net/send_transports.h"

namespace brannoc {

// The file server, the share account and folder, and the mail channels from the
// settings file, read anew for every send; the passwords only while the file is its
// owner's alone.
class IniSendSettings : public wb::SettingsFileSendSource<ShareTarget> {
 public:
  using SettingsFileSendSource::SettingsFileSendSource;
  wb::FromSettings<ShareTarget> ReadShare() override;
};

// What a send asks of the window: the check and the lock.
struct TForm1::Sending : SendWindow, wb::gui::SendTransports {
  explicit Sending(TForm1& form);

  // The settings; null: the settings file below. The share and the mail transport
  // are the seams of wb::gui::SendTransports.
  SendSettingsSource* settings = nullptr;

  ReportSender Sender();

  // The check of the selected unit (TForm1::Birbiryoxlama1Click), then whether its
  // save failed and GrossErrorCount.
  wb::SendCheck RunCheck() override;
  void LockForMail(wb::MailChannel channel) override;

  TForm1& form;
  IniSendSettings ownSettings;
};

}  // namespace brannoc
