/*
 * Reads the share and mail settings through Reader, which reads one section key by key. The first
 * failure sticks: later reads return empty strings or 0, and Result then carries that status with
 * "section/key" and a default-built value. Keys are read in a fixed order, so the key reported is
 * the first one missing in that order. The password comes last, so a missing plain value is
 * reported before refused secrets.
 */
#include "workbench/core/send_settings.h"

#include <charconv>
#include <optional>

namespace wb {
namespace {

// Reads the values of one section in turn; the first value missing (or a
// password that may not be read) stops the reading and is reported.
class Reader {
 public:
  Reader(const Settings& settings, std::string section) : settings_(settings), section_(std::move(section)) {}

  // An absent key takes the fallback, and a value that ends up empty counts as Missing.
  std::string Text(std::string_view key, std::string_view fallback = {}) {
    if (failed()) return {};
    std::string value = settings_.Get(section_, key, fallback);
    if (value.empty()) Fail(SettingsStatus::Missing, key);
    return value;
  }

  // This read never fails; an absent key gives an empty string.
  std::string Optional(std::string_view key) { return failed() ? std::string() : settings_.Get(section_, key, ""); }

  // An optional file name; one that IsUsableFileName refuses stops the reading.
  std::string OptionalFileName(std::string_view key) {
    std::string value = Optional(key);
    if (!IsUsableFileName(value)) {
      Fail(SettingsStatus::UnusableFileName, key);
      return {};
    }
    return value;
  }

  // An absent or empty key gives the fallback. Otherwise the whole text must be a decimal from 1
  // to 65535: "8080x", "0", "-1" and "70000" all fail as Missing.
  std::uint16_t Port(std::string_view key, std::uint16_t fallback) {
    if (failed()) return 0;
    const std::optional<std::string> text = settings_.Get(section_, key);
    if (!text || text->empty()) return fallback;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value == 0 || value > 65535) {
      Fail(SettingsStatus::Missing, key);
      return 0;
    }
    return static_cast<std::uint16_t>(value);
  }

  // When the file's mode lets group or others read it, the read fails with SecretsRefused.
  std::string Secret(std::string_view key) {
    if (failed()) return {};
    if (!settings_.SecretsAllowed()) {
      Fail(SettingsStatus::SecretsRefused, key);
      return {};
    }
    std::string value = settings_.Secret(section_, key).value_or("");
    if (value.empty()) Fail(SettingsStatus::Missing, key);
    return value;
  }

  // The value is kept only when every read succeeded; otherwise the caller gets T{}.
  template <class T>
  FromSettings<T> Result(T value) const {
    FromSettings<T> result;
    result.status = status_;
    result.key = key_;
    if (status_ == SettingsStatus::Ok) result.value = std::move(value);
    return result;
  }

  bool failed() const { return status_ != SettingsStatus::Ok; }

 private:
  // Fail only runs on a reader that has not failed yet, so the first failure and its key are the
  // ones reported.
  void Fail(SettingsStatus status, std::string_view key) {
    status_ = status;
    key_ = section_ + "/" + std::string(key);
  }

  const Settings& settings_;
  std::string section_;
  SettingsStatus status_ = SettingsStatus::Ok;
  std::string key_;
};

}  // namespace

FromSettings<ShareSettings> ReadShareSettings(const Settings& settings,
                                              std::initializer_list<std::string_view> folderKeys) {
  Reader share(settings, "share");
  ShareSettings s;
  s.server = share.Text("server");
  // A fallback of 0 leaves the port to the SMB default.
  s.port = share.Port("port", 0);
  s.account.domain = share.Optional("domain");
  s.account.user = share.Text("user");
  // The folders are pushed in folderKeys order, which is the order ShareSettings::folders
  // promises.
  for (const std::string_view key : folderKeys) s.folders.push_back(share.Text(key));
  s.account.password = share.Secret("password");
  return share.Result(std::move(s));
}

FromSettings<MailChannelSettings> ReadMailChannel(const Settings& settings, MailChannel channel) {
  Reader mail(settings, "mail");
  const std::string reportMailbox = mail.Text("report_mailbox");
  const std::string caFile = mail.OptionalFileName("ca_file");
  // A failure in [mail] stops here, before the channel's section is read.
  if (mail.failed()) return mail.Result(MailChannelSettings{});

  Reader own(settings, channel == MailChannel::Organisation ? "organisation_mail" : "backup_mail");
  MailChannelSettings s;
  s.server.host = own.Text("server");
  s.server.port = own.Port("port", 465);
  // The organisation channel sends from the report mailbox, and the backup channel from its own
  // mailbox.
  s.from = channel == MailChannel::Organisation ? reportMailbox : own.Text("mailbox");
  s.to = reportMailbox;
  s.server.user = own.Text("user", s.from);
  // The organisation channel logs in whenever the server lists AUTH; the backup
  // channel only when it lists LOGIN among its mechanisms.
  s.server.login = channel == MailChannel::Organisation ? MailLogin::Always : MailLogin::WhenOffered;
  if (!caFile.empty()) {
    const std::filesystem::path ca(caFile);
    // A relative CA file is resolved against the settings file's folder.
    s.server.extraCaFile = ca.is_absolute() ? ca : settings.path().parent_path() / ca;
  }
  s.server.password = own.Secret("password");
  // Only the channel section's status is reported here, because the [mail] section already passed.
  return own.Result(std::move(s));
}

}  // namespace wb
