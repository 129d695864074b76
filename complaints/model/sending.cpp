#include "complaints/model/sending.h"

#include "complaints/model/send_texts.h"

namespace brannoc {
namespace {

using wb::MailChannel;

// The exit code of every end the sending commands bring about.
constexpr int kExitCode = -1;

// A mail channel's texts and deadline: only the body differs between the two. This
// program keeps no count of Forma 1-EM errors: no text refuses on it.
wb::MailSendPlan PlanOf(MailChannel channel) {
  wb::MailSendPlan plan;
  plan.deadlineDay = kMailDeadlineDays.Of(channel);
  plan.deadline = kMailDeadline;
  plan.emptyReport = kEmptyReport;
  plan.grossErrors = kGrossErrors;
  plan.sendFailed = kSendFailed;
  plan.sent = kMailSent;
  plan.body = channel == MailChannel::Organisation ? kOrganisationMailBody : kBackupMailBody;
  plan.settingsFile = kSettingsFile;
  return plan;
}

}  // namespace

std::string SettingsRefusal(wb::SettingsStatus status, std::string_view key) {
  return wb::SendSettingsRefusal(kSettingsFile, status, key);
}

void ReportSender::SendOverShare() {
  ReportBook& book = s_.book;
  book.SaveUnitReport();
  book.TakeTodayFrom(s_.clock);

  const wb::SendCheck check = s_.window.RunCheck();
  // The file would not hold what was checked.
  if (check.saveFailed) {
    s_.boxes.Show(kSendFailed);
    return;
  }
  if (book.CurrentReportEmpty()) {
    s_.boxes.Show(kEmptyReport);
    return;
  }
  if (wb::BlocksSend(check.GrossErrorCount, book.state().RestrictedMode)) {
    s_.boxes.Show(kGrossErrors);
    return;
  }

  const std::filesystem::path file = book.UnitFile(book.state().SelectedUnit);
  wb::FromSettings<ShareTarget> target = s_.settings.ReadShare();
  const wb::SecretWipe wipe(target.value.account.password);
  if (!target.ok()) {
    s_.boxes.Show(SettingsRefusal(target.status, target.key));
    return;
  }
  const wb::ShareCopyOutcome copied = wb::CopyIntoShareFolder(s_.share, target.value.folder, target.value.account, file);
  switch (copied.copy) {
    case wb::ShareCopy::ConnectFailed:
      // Nothing was tried: the program goes on, and another channel may serve.
      s_.boxes.Show(wb::WithReason(kShareConnectionFailed, copied.noTransport));
      return;
    case wb::ShareCopy::CopyFailed:
      s_.boxes.Show(kSendFailed);
      break;
    case wb::ShareCopy::Copied:
      s_.boxes.Show(kShareSent);
      break;
  }
  // Once the copy has been tried, whatever came of it, the program ends.
  s_.share.Disconnect();
  s_.ender.Exit(kExitCode);
}

void ReportSender::SendByMail(MailChannel channel) {
  ReportBook& book = s_.book;
  book.SaveUnitReport();
  book.TakeTodayFrom(s_.clock);
  if (!wb::SendUnitReportByMail(s_, channel, PlanOf(channel), book.state().Today.day)) return;
  // The organisation channel leaves the window locked; the backup channel ends.
  if (channel == MailChannel::Backup) s_.ender.Exit(kExitCode);
}

}  // namespace brannoc
