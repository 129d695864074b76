#pragma once
// The sending part of the main window: the three sending commands' seams. The real
// SMB share, SMTP mailer and settings file serve unless a test stands others in.
#include <string_view>

#include "statistics/app/form1.h"
#include "statistics/model/sending.h"
#include "workbench/window_net/send_transports.h"

namespace tervalo {

// The file server, the share account and the mail channels from the settings file,
// read anew for every send; the passwords only while the file is its owner's alone.
class IniSendSettings : public wb::SettingsFileSendSource<ShareTargets> {
 public:
  using SettingsFileSendSource::SettingsFileSendSource;
  wb::FromSettings<ShareTargets> ReadShare() override;
};

// What a send asks of the window: the check, the stamp, the print, the lock and the
// error window.
struct TForm1::Sending : SendWindow, wb::gui::SendTransports {
  explicit Sending(TForm1& form);

  // The settings; null: the settings file below. The share and the mail transport
  // are the seams of wb::gui::SendTransports.
  SendSettingsSource* settings = nullptr;

  ReportSender Sender();

  CheckResult RunCheck() override;
  void WriteStamp(const wb::Date& date, const wb::TimeOfDay& time) override;
  void PrintForma1EM() override;
  void LockForMail(wb::MailChannel channel) override;
  void ShowErrorWindow() override;
  void FocusErrorWindow() override;

  TForm1& form;
  IniSendSettings ownSettings;
};

}  // namespace tervalo
