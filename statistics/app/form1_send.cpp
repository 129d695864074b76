// The sending commands: the share channel and the two mail channels.
#include "statistics/app/form1_send.h"

#include "statistics/app/form1_print.h"
#include "statistics/model/machine_stamp.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/settings.h"

namespace tervalo {

using wb::MailChannel;

// The three folder keys are requested in this order, and the at(0), at(1) and at(2) calls below
// rely on it; at() throws if fewer folders come back.
wb::FromSettings<ShareTargets> IniSendSettings::ReadShare() {
  wb::FromSettings<wb::ShareSettings> read =
      wb::ReadShareSettings(wb::Settings::Load(file_), {"capital_folder", "units_folder", "forward_folder"});
  wb::FromSettings<ShareTargets> targets;
  targets.status = read.status;
  targets.key = read.key;
  // On a failed read, only the status and key are passed back, and the targets stay default.
  if (!read.ok()) return targets;
  const wb::ShareSettings& s = read.value;
  targets.value.capitalFolder = s.Folder(s.folders.at(0));
  targets.value.unitsFolder = s.Folder(s.folders.at(1));
  targets.value.forwardFolder = s.Folder(s.folders.at(2));
  targets.value.account = std::move(read.value.account);
  return targets;
}

// ownSettings reads the settings file in the work folder and serves whenever settings is left
// null.
TForm1::Sending::Sending(TForm1& f) : form(f), ownSettings(f.services_.workFolder / kSettingsFile) {}

ReportSender TForm1::Sending::Sender() {
  // A new ReportSender is built for every command, so a change to settings or to the transports
  // applies from the next send.
  return ReportSender(SendServices{{*form.book_, *form.services_.clock, *form.messageBoxes_, *this,
                                    settings != nullptr ? *settings : ownSettings, ShareInUse(), GuardedMail()},
                                   form.errorLog_});
}

CheckResult TForm1::Sending::RunCheck() {
  // The check runs through the menu command's own handler. The result then takes whether its save
  // failed, plus the gross and Forma 1-EM error counts, from the error log.
  form.Birbiryoxlama1Click();
  return {form.LastCheck().saveFailed, form.errorLog_.GrossErrorCount, form.errorLog_.Form1EMErrorCount};
}

void TForm1::Sending::WriteStamp(const wb::Date& date, const wb::TimeOfDay& time) {
  WriteSendStamp(form.book_->images().WorkingImage, form.printing().Machine(), *form.messageBoxes_, date, time);
  // With the stamp's own table on screen the grid shows the new stamp, so that the
  // save that follows writes it back rather than the old one.
  const TervaloState& state = form.state();
  if (state.ShownTable == kStampTable && state.CurrentTable == kStampTable) {
    const auto [column, row] = form.AdvStringGrid1->CurrentCell();
    form.book_->BlockToGrid();
    form.AdvStringGrid1->SetCurrentCell(column, row);
  }
}

// Printing goes through the menu command, so a send stamps, saves and prints exactly as that menu
// item does.
void TForm1::Sending::PrintForma1EM() { form.N1EMformasnapet1Click(); }

void TForm1::Sending::LockForMail(MailChannel channel) {
  // Hidden first: leaving the error window re-enables what the lock disables.
  if (channel == MailChannel::Backup) form.RichEdit1->hide();
  form.AdvStringGrid1->SetEnabled(false);
  form.ComboBox1->setEnabled(false);
  // These items stay disabled until something re-enables them. Leaving the error window through
  // Close turns back on only Exit1, the grid and the selector.
  for (const char* item : {"N1EM1", "N2E1", "N1E1", "P1", "Programhagginda1", "Yoxlama1", "Exit1"})
    form.MainMenu1->SetEnabled(item, false);
  // Only the backup channel also disables Hesabatnavtomatikgndrilmsi1.
  if (channel == MailChannel::Backup) form.MainMenu1->SetEnabled("Hesabatnavtomatikgndrilmsi1", false);
}

// The error window is shown without focus; FocusErrorWindow gives it the keys as a separate step.
void TForm1::Sending::ShowErrorWindow() {
  form.RichEdit1->show();
  form.RichEdit1->raise();
}

void TForm1::Sending::FocusErrorWindow() { form.RichEdit1->setFocus(Qt::OtherFocusReason); }

void TForm1::WireSending() {
  sending_ = std::make_unique<Sending>(*this);
  MainMenu1->SetHandler("OneDrive1", [this] { OneDrive1Click(); });
  MainMenu1->SetHandler("Etiyatvasitilavtomatikgndrm1", [this] { Etiyatvasitilavtomatikgndrm1Click(); });
  MainMenu1->SetHandler("Mrkziaparatdanhesabatgndrmancaqaparatn1",
                        [this] { Mrkziaparatdanhesabatgndrmancaqaparatn1Click(); });
}

void TForm1::OneDrive1Click() { sending().Sender().SendOverShare(); }

void TForm1::Etiyatvasitilavtomatikgndrm1Click() { sending().Sender().SendByMail(MailChannel::Backup); }

void TForm1::Mrkziaparatdanhesabatgndrmancaqaparatn1Click() {
  sending().Sender().SendByMail(MailChannel::Organisation);
}

}  // namespace tervalo
