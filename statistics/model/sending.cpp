#include "statistics/model/sending.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "statistics/model/send_texts.h"
#include "statistics/model/units.h"

namespace tervalo {
namespace {

using wb::net::MailChannel;

constexpr int kOrganisationMailDeadlineDay = 20;
constexpr int kBackupMailDeadlineDay = 15;

// What differs between the two mail channels.
struct MailChannelTexts {
  std::string_view deadline, emptyReport, sent, body;
};

const MailChannelTexts& TextsOf(MailChannel channel) {
  static const MailChannelTexts organisation{kOrganisationMailDeadline, kOrganisationMailEmptyReport,
                                             kOrganisationMailSent, kOrganisationMailBody};
  static const MailChannelTexts backup{kBackupMailDeadline, kShareEmptyReport, kShareSent, kBackupMailBody};
  return channel == MailChannel::Organisation ? organisation : backup;
}

// Errors block a send only while restricted mode (1 or 0) is on.
bool Blocks(std::int32_t count, int restrictedMode) {
  return static_cast<std::int64_t>(count) * restrictedMode > 0;
}

// Overwrites a password once it has served, so that no copy of it lingers.
void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) p[i] = '\0';
  secret.clear();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::string SettingsRefusal(wb::net::SettingsStatus status, std::string_view key) {
  if (status == wb::net::SettingsStatus::SecretsRefused)
    return "Hesabat göndərilmədi: tervalo.ini faylını başqa istifadəçilər də oxuya bilər, ona görə "
           "parollar oxunmadı. Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 tervalo.ini).";
  return "Hesabat göndərilmədi: tervalo.ini faylında \"" + std::string(key) + "\" ayarı yoxdur.";
}

int MailDeadlineDay(MailChannel channel) {
  return channel == MailChannel::Organisation ? kOrganisationMailDeadlineDay : kBackupMailDeadlineDay;
}

bool SendsToCapitalFolder(int unit) { return unit >= kCapitalApparatus && unit <= kLastCapitalDistrict; }

bool ReportSender::RefusedAfterCheck(const CheckResult& check, std::string_view form1EMText,
                                     std::string_view grossText) {
  // The file would not hold what was checked.
  if (check.saveFailed) {
    s_.boxes.Show(kSendFailed);
    return true;
  }
  const int restricted = s_.book.state.RestrictedMode;
  if (Blocks(check.Form1EMErrorCount, restricted)) {
    s_.boxes.Show(form1EMText);
    return true;
  }
  if (Blocks(check.GrossErrorCount, restricted)) {
    s_.boxes.Show(grossText);
    return true;
  }
  return false;
}

void ReportSender::SendOverShare() {
  ReportBook& book = s_.book;

  // An empty report is neither stamped nor saved.
  book.GridToBlock();
  if (book.SumCurrentReport() == 0) {
    s_.boxes.Show(kShareEmptyReport);
    return;
  }
  const wb::TimeOfDay time = s_.clock.Now();
  const wb::Date date = s_.clock.Today();
  s_.window.WriteStamp(date, time);
  s_.share.Disconnect();
  book.SaveUnitReport();

  // The stamp stays in the saved file whatever the check then says.
  const CheckResult check = s_.window.RunCheck();
  if (RefusedAfterCheck(check, kShareForma1EMErrors, kShareGrossErrors)) return;

  const int unit = book.state.SelectedUnit;
  const std::filesystem::path file = book.CurrentPeriodFile(unit);
  const std::string name = file.filename().string();
  wb::net::FromSettings<ShareTargets> targets = s_.settings.ReadShare();
  if (!targets.ok()) {
    s_.boxes.Show(SettingsRefusal(targets.status, targets.key));
    return;
  }
  struct WipeOnExit {
    std::string& password;
    ~WipeOnExit() { Wipe(password); }
  } wipe{targets.value.account.password};

  const wb::net::ShareFolder& folder =
      SendsToCapitalFolder(unit) ? targets.value.capitalFolder : targets.value.unitsFolder;
  if (!s_.share.Connect(folder, targets.value.account).ok()) {
    s_.boxes.Show(kShareConnectionFailed);
    return;
  }
  if (!s_.share.Copy(file, name).ok()) {
    s_.boxes.Show(kSendFailed);
    s_.share.Disconnect();
    return;
  }
  if (unit == kCapitalCityOffice) ForwardCapitalUnitFiles(targets.value);
  s_.boxes.Show(kShareSent);
  s_.share.Disconnect();
  if (book.state.Today.month != 1) s_.window.PrintForma1EM();
}

void ReportSender::ForwardCapitalUnitFiles(const ShareTargets& targets) {
  s_.share.Disconnect();
  s_.window.ShowErrorWindow();
  wb::ErrorLog& log = s_.errorLog;
  log.Clear();
  for (const std::string_view line : {std::string_view(" "), std::string_view(" "), kForwardingHeading,
                                      std::string_view(" ")})
    log.Append(line);

  const bool connected = s_.share.Connect(targets.forwardFolder, targets.account).ok();
  int copied = 0;
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) {
    const std::filesystem::path file = s_.book.CurrentPeriodFile(unit);
    const std::string name = file.filename().string();
    if (!connected) {
      s_.boxes.Show(name);
      continue;
    }
    // A copy that fails (a missing file, say) is passed over.
    if (!s_.share.Copy(file, name).ok()) continue;
    ++copied;
    log.Append(std::to_string(copied));
    log.Append(UnitList.at(static_cast<std::size_t>(unit)).name);
  }
  s_.share.Disconnect();
  s_.window.FocusErrorWindow();
}

void ReportSender::SendByMail(MailChannel channel) {
  ReportBook& book = s_.book;
  const MailChannelTexts& texts = TextsOf(channel);

  book.SaveUnitReport();
  if (s_.clock.Today().day >= MailDeadlineDay(channel)) {
    s_.boxes.Show(texts.deadline);
    return;
  }
  const CheckResult check = s_.window.RunCheck();
  if (check.saveFailed) {
    s_.boxes.Show(kSendFailed);
    return;
  }
  if (book.SumCurrentReport() == 0) {
    s_.boxes.Show(texts.emptyReport);
    return;
  }
  if (RefusedAfterCheck(check, kMailForma1EMErrors, kMailGrossErrors)) return;

  wb::net::FromSettings<wb::net::MailChannelSettings> settings = s_.settings.ReadMail(channel);
  if (!settings.ok()) {
    s_.boxes.Show(SettingsRefusal(settings.status, settings.key));
    return;
  }
  struct WipeOnExit {
    std::string& password;
    ~WipeOnExit() { Wipe(password); }
  } wipe{settings.value.server.password};

  s_.window.LockForMail(channel);

  // A message of its own for every send: it carries the file once, also when an
  // earlier send failed.
  const std::filesystem::path file = book.CurrentPeriodFile(book.state.SelectedUnit);
  const std::string name = file.filename().string();
  wb::net::MailMessage message;
  message.from = settings.value.from;
  message.to = settings.value.to;
  message.subject = name;
  message.bodyText = std::string(texts.body);
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    s_.boxes.Show(kSendFailed);
    return;
  }
  message.attachment = wb::net::MailAttachment{name, std::move(*bytes)};

  const wb::net::MailResult sent = s_.mail.Send(settings.value.server, message);
  if (!sent.ok) {
    // The transport's error, as the program shows any error; the lock stays.
    s_.boxes.Show(sent.error);
    return;
  }
  s_.boxes.Show(texts.sent);
  if (book.state.Today.month != 1) s_.window.PrintForma1EM();
}

}  // namespace tervalo
