/*
 * The three sends. The share channel commits, stamps, saves and checks the report, then copies the
 * unit's file into the capital or units folder; after the capital-city office's send it forwards
 * the capital units' files. The mail channels save and hand over to the shared mail sender with a
 * plan of this program's texts. RefusedAfterCheck is the common gate after the check.
 */
#include "statistics/model/sending.h"

#include "statistics/model/send_texts.h"
#include "statistics/model/units.h"

namespace tervalo {
namespace {

using wb::MailChannel;

// A mail channel's texts and deadline.
wb::MailSendPlan PlanOf(MailChannel channel) {
  wb::MailSendPlan plan;
  // Deadline day 20 for the organisation channel, 15 for the backup one.
  plan.deadlineDay = kMailDeadlineDays.Of(channel);
  plan.form1EMErrors = kMailForma1EMErrors;
  plan.grossErrors = kMailGrossErrors;
  plan.sendFailed = kSendFailed;
  plan.settingsFile = kSettingsFile;
  if (channel == MailChannel::Organisation) {
    plan.deadline = kOrganisationMailDeadline;
    plan.emptyReport = kOrganisationMailEmptyReport;
    plan.sent = kOrganisationMailSent;
    plan.body = kOrganisationMailBody;
  } else {
    plan.deadline = kBackupMailDeadline;
    // The backup channel reuses the share channel's empty and success texts.
    plan.emptyReport = kShareEmptyReport;
    plan.sent = kShareSent;
    plan.body = kBackupMailBody;
  }
  return plan;
}

}  // namespace

std::string SettingsRefusal(wb::SettingsStatus status, std::string_view key) {
  return wb::SendSettingsRefusal(kSettingsFile, status, key);
}

bool SendsToCapitalFolder(int unit) { return unit >= kCapitalApparatus && unit <= kLastCapitalDistrict; }

bool ReportSender::RefusedAfterCheck(const CheckResult& check, std::string_view form1EMText,
                                     std::string_view grossText) {
  // The file would not hold what was checked.
  if (check.saveFailed) {
    // Tested first: error counts mean nothing if the file does not hold the checked figures.
    s_.boxes.Show(kSendFailed);
    return true;
  }
  const bool restricted = s_.book.state().RestrictedMode;
  // Form errors are tested before gross errors, so only one refusal shows.
  if (wb::BlocksSend(check.Form1EMErrorCount, restricted)) {
    s_.boxes.Show(form1EMText);
    return true;
  }
  if (wb::BlocksSend(check.GrossErrorCount, restricted)) {
    s_.boxes.Show(grossText);
    return true;
  }
  return false;
}

void ReportSender::SendOverShare() {
  ReportBook& book = s_.book;

  // An empty report is neither stamped nor saved.
  book.GridToBlock();
  if (book.CurrentReportEmpty()) {
    s_.boxes.Show(kShareEmptyReport);
    return;
  }
  const wb::TimeOfDay time = s_.clock.Now();
  const wb::Date date = s_.clock.Today();
  // The stamp goes into the working image before the save, so the saved file carries it.
  s_.window.WriteStamp(date, time);
  s_.share.Disconnect();
  book.SaveUnitReport();

  // The stamp stays in the saved file whatever the check then says.
  const CheckResult check = s_.window.RunCheck();
  if (RefusedAfterCheck(check, kShareForma1EMErrors, kShareGrossErrors)) return;

  const int unit = book.state().SelectedUnit;
  const std::filesystem::path file = book.UnitFile(unit);
  wb::FromSettings<ShareTargets> targets = s_.settings.ReadShare();
  const wb::SecretWipe wipe(targets.value.account.password);
  if (!targets.ok()) {
    s_.boxes.Show(SettingsRefusal(targets.status, targets.key));
    return;
  }

  // Capital units (items 70 to 82) use the capital folder; every other unit uses the units folder.
  const wb::ShareFolder& folder =
      SendsToCapitalFolder(unit) ? targets.value.capitalFolder : targets.value.unitsFolder;
  const wb::ShareCopyOutcome copied = wb::CopyIntoShareFolder(s_.share, folder, targets.value.account, file);
  switch (copied.copy) {
    case wb::ShareCopy::ConnectFailed:
      // The connection failure's reason is appended to the message.
      s_.boxes.Show(wb::WithReason(kShareConnectionFailed, copied.noTransport));
      return;
    case wb::ShareCopy::CopyFailed:
      s_.boxes.Show(kSendFailed);
      s_.share.Disconnect();
      return;
    case wb::ShareCopy::Copied:
      break;
  }
  // Forwarding runs before the success box, inside the same send.
  if (unit == kCapitalCityOffice) ForwardCapitalUnitFiles(targets.value);
  s_.boxes.Show(kShareSent);
  s_.share.Disconnect();
  // No print in January (month 1).
  if (book.state().Today.month != 1) s_.window.PrintForma1EM();
}

void ReportSender::ForwardCapitalUnitFiles(const ShareTargets& targets) {
  s_.share.Disconnect();
  s_.window.ShowErrorWindow();
  wb::ErrorLog& log = s_.errorLog;
  log.Clear();
  for (const std::string_view line : {std::string_view(" "), std::string_view(" "), kForwardingHeading,
                                      std::string_view(" ")})
    log.Append(line);

  // Connects once; when that fails, each unit's file name is shown in its own box and nothing is
  // copied.
  const bool connected = s_.share.Connect(targets.forwardFolder, targets.account).ok();
  int copied = 0;
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) {
    const std::filesystem::path file = s_.book.UnitFile(unit);
    const std::string name = file.filename().string();
    if (!connected) {
      s_.boxes.Show(name);
      continue;
    }
    // A copy that fails (a missing file, say) is passed over.
    if (!wb::CopyDataFile(s_.share, file, name).ok()) continue;
    // Only successful copies are counted. If the third file fails, the log numbers the copies 1,
    // 2, 3 for files 1, 2 and 4.
    ++copied;
    log.Append(std::to_string(copied));
    log.Append(UnitList.at(static_cast<std::size_t>(unit)).name);
  }
  s_.share.Disconnect();
  s_.window.FocusErrorWindow();
}

void ReportSender::SendByMail(MailChannel channel) {
  ReportBook& book = s_.book;
  book.SaveUnitReport();
  // The shared sender gets today's day to compare with the plan's deadline day; on a refusal or
  // failure it returns false and nothing prints.
  if (!wb::SendUnitReportByMail(s_, channel, PlanOf(channel), s_.clock.Today().day)) return;
  if (book.state().Today.month != 1) s_.window.PrintForma1EM();
}

}  // namespace tervalo
