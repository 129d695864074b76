/*
 * Runs the shared send steps. SendReportByMail checks its refusals in a fixed order: deadline,
 * failed save, empty report, Form1EM errors, gross errors and settings. It shows exactly one text
 * on every path, then locks the window, builds a fresh message with ReportMessage and hands it to
 * the transport. SecretWipe guards the settings password for the rest of the call, and
 * CopyIntoShareFolder connects and copies in one pass.
 */
#include "workbench/core/report_sending.h"

#include <utility>

#include "workbench/system/file_io.h"

namespace wb {

// Without restricted mode errors never block: a count of 3 blocks only when restrictedMode is
// true, and a count of 0 never blocks.
bool BlocksSend(std::int32_t count, bool restrictedMode) { return restrictedMode && count > 0; }

std::string SendSettingsRefusal(std::string_view settingsFile, SettingsStatus status, std::string_view key) {
  const std::string file(settingsFile);
  // SecretsRefused and UnusableFileName get texts of their own; any other status falls through to
  // the missing-value text that names key.
  if (status == SettingsStatus::SecretsRefused)
    return "Hesabat göndərilmədi: " + file + " faylını başqa istifadəçilər də oxuya bilər, ona görə "
           "parollar oxunmadı. Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 " + file + ").";
  if (status == SettingsStatus::UnusableFileName)
    return "Hesabat göndərilmədi: " + file + " faylında " + UnusableFileNameText("\"" + std::string(key) + "\"") + ".";
  return "Hesabat göndərilmədi: " + file + " faylında \"" + std::string(key) + "\" ayarı yoxdur.";
}

SecretWipe::~SecretWipe() { WipeText(secret_); }

std::optional<MailMessage> ReportMessage(const MailChannelSettings& settings,
                                              const std::filesystem::path& file, std::string_view bodyText) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  const std::string name = file.filename().string();
  MailMessage message;
  message.from = settings.from;
  message.to = settings.to;
  message.subject = name;
  message.bodyText = std::string(bodyText);
  message.attachment = MailAttachment{name, std::move(*bytes)};
  return message;
}

ShareCopyOutcome CopyIntoShareFolder(Share& share, const ShareFolder& folder, const ShareAccount& account,
                                     const std::filesystem::path& file) {
  ShareResult connected = share.Connect(folder, account);
  // Only a failure to load the transport carries its detail out to the caller; every other connect
  // failure returns an empty reason.
  if (connected.status == ShareStatus::NoTransport) return {ShareCopy::ConnectFailed, std::move(connected.detail)};
  if (!connected.ok()) return {ShareCopy::ConnectFailed, {}};
  // The copy takes the file's bare name, so the folder holds it under the same name as the local
  // file.
  if (!CopyDataFile(share, file, file.filename().string()).ok()) return {ShareCopy::CopyFailed, {}};
  return {ShareCopy::Copied, {}};
}

std::string WithReason(std::string_view text, std::string_view reason) {
  std::string shown(text);
  if (!reason.empty()) shown.append("\n\n").append(reason);
  return shown;
}

bool SendReportByMail(const MailSendPlan& plan, int day, const std::filesystem::path& file, MailSendHost& host,
                      MessageBoxes& boxes, MailTransport& mail) {
  // With deadlineDay 25, day 25 and later refuse before the check runs, and day 24 goes on.
  if (day >= plan.deadlineDay) {
    boxes.Show(plan.deadline);
    return false;
  }
  const SendCheck check = host.RunCheck();
  // The file would not hold what was checked.
  if (check.saveFailed) {
    boxes.Show(plan.sendFailed);
    return false;
  }
  if (host.ReportEmpty()) {
    boxes.Show(plan.emptyReport);
    return false;
  }
  const bool restricted = host.RestrictedMode();
  // An empty form1EMErrors text skips this test, so a program without that count never refuses on
  // it; it is tested before the gross errors.
  if (!plan.form1EMErrors.empty() && BlocksSend(check.Form1EMErrorCount, restricted)) {
    boxes.Show(plan.form1EMErrors);
    return false;
  }
  if (BlocksSend(check.GrossErrorCount, restricted)) {
    boxes.Show(plan.grossErrors);
    return false;
  }

  FromSettings<MailChannelSettings> settings = host.ReadMailSettings();
  // Declared after settings, it is destroyed first and so wipes the password on every return
  // below, the settings refusal included, while the string still lives.
  SecretWipe wipe(settings.value.server.password);
  if (!settings.ok()) {
    boxes.Show(SendSettingsRefusal(plan.settingsFile, settings.status, settings.key));
    return false;
  }

  // The lock is taken before the message is built, so a failed read or send below leaves the
  // window locked.
  host.LockForMail();

  // A message of its own for every send: it carries the file once, also when an
  // earlier send failed, and the file as the check left it.
  const std::optional<MailMessage> message = ReportMessage(settings.value, file, plan.body);
  if (!message) {
    boxes.Show(plan.sendFailed);
    return false;
  }
  const MailResult sent = mail.Send(settings.value.server, *message);
  if (!sent.ok) {
    // The transport's error, as the program shows any error; the lock stays.
    boxes.Show(sent.error);
    return false;
  }
  boxes.Show(plan.sent);
  return true;
}

}  // namespace wb
