// Sending the report over the share (F10) and by mail (F11, F12), and leaving
// restricted mode (Xsusildirm1, F6).
#include "complaints/app/form1_send.h"

#include <string_view>

#include "complaints/app/form1_check.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/settings.h"

namespace brannoc {

using wb::MailChannel;

namespace {

constexpr std::string_view kShareItem = "Prokuroluundaxilibksizrindngndrm1";
constexpr std::string_view kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
constexpr std::string_view kBackupMailItem = "Etiyatvasitilavtomatikgndrm1";
constexpr std::string_view kRestrictedModeOffItem = "Xsusildirm1";
constexpr std::string_view kSendingMenu = "Hesabatnavtomatikgndrilmsi1";
// What a mail channel's lock disables besides the grid and the selector: the extracts
// and operations menus and the print item of form 1.
constexpr std::string_view kLockedItems[] = {"Programhagginda1", "Yoxlama1", "Exit1"};

}  // namespace

wb::FromSettings<ShareTarget> IniSendSettings::ReadShare() {
  wb::FromSettings<wb::ShareSettings> read =
      wb::ReadShareSettings(wb::Settings::Load(file_), {kShareFolderKey});
  wb::FromSettings<ShareTarget> target;
  target.status = read.status;
  target.key = read.key;
  if (!read.ok()) return target;
  target.value.folder = read.value.Folder(read.value.folders.at(0));
  target.value.account = std::move(read.value.account);
  return target;
}

TForm1::Sending::Sending(TForm1& f) : form(f), ownSettings(f.services_.workFolder / kSettingsFile) {}

ReportSender TForm1::Sending::Sender() {
  return ReportSender(SendServices{{*form.book_, *form.services_.clock, *form.messageBoxes_, *this,
                                    settings != nullptr ? *settings : ownSettings, ShareInUse(), GuardedMail()},
                                   *form.services_.processEnder});
}

wb::SendCheck TForm1::Sending::RunCheck() {
  form.Birbiryoxlama1Click();
  wb::SendCheck check;
  check.saveFailed = form.checking().engine->LastOutcome().saveFailed;
  check.GrossErrorCount = form.GrossErrorCount();
  return check;
}

void TForm1::Sending::LockForMail(MailChannel channel) {
  // Hidden first: leaving the error window re-enables what the lock disables.
  if (channel == MailChannel::Backup) form.checking().RichEdit1->hide();
  form.AdvStringGrid1->SetEnabled(false);
  form.ComboBox1->setEnabled(false);
  for (const std::string_view item : kLockedItems) form.MainMenu1->SetEnabled(item, false);
  if (channel == MailChannel::Backup) form.MainMenu1->SetEnabled(kSendingMenu, false);
}

void TForm1::WireSending() {
  sending_ = std::make_unique<Sending>(*this);
  MainMenu1->SetHandler(kShareItem, [this] { Prokuroluundaxilibksizrindngndrm1Click(); });
  MainMenu1->SetHandler(kOrganisationMailItem, [this] { Mrkziaparatdanhesabatgndrmancaqaparatn1Click(); });
  MainMenu1->SetHandler(kBackupMailItem, [this] { Etiyatvasitilavtomatikgndrm1Click(); });
  MainMenu1->SetHandler(kRestrictedModeOffItem, [this] { Xsusildirm1Click(); });
}

void TForm1::Prokuroluundaxilibksizrindngndrm1Click() { sending().Sender().SendOverShare(); }

void TForm1::Mrkziaparatdanhesabatgndrmancaqaparatn1Click() {
  sending().Sender().SendByMail(MailChannel::Organisation);
}

void TForm1::Etiyatvasitilavtomatikgndrm1Click() { sending().Sender().SendByMail(MailChannel::Backup); }

void TForm1::Xsusildirm1Click() {
  // For the rest of the process: nothing switches it on again.
  book_->LeaveRestrictedMode();
  MainMenu1->SetVisible(kBackupMailItem, true);
  MainMenu1->SetVisible(kOrganisationMailItem, true);
}

}  // namespace brannoc
