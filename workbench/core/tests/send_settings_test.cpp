/*
 * Checks how share and mail sending settings are read from a settings file. The shipped example
 * files must give every folder and both mail channels. Passwords are refused while group or others
 * may read the file. The first missing or malformed key is named as "section/key". A relative CA
 * file is resolved beside the settings file. Each test writes its text through Install, which sets
 * the file mode before Settings::Load, so the permission check sees the mode under test.
 */
#include "workbench/core/send_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_folder.h"
#include "workbench/core/report_sending.h"

namespace {

using testing_fakes::TempFolder;
using wb::MailChannel;
using wb::SettingsStatus;

// The four parent_path calls climb from this source file through tests, core and workbench to the
// folder that holds the example file, so the test depends on __FILE__ carrying the full source
// path.
const std::filesystem::path kExample =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tervalo.ini.example";

const std::filesystem::path kBrannocExample = kExample.parent_path() / "brannoc.ini.example";

// The settings file in a working folder with the given permissions.
wb::Settings Install(const TempFolder& folder, const std::string& text, std::filesystem::perms perms) {
  // The file is always named tervalo.ini inside the folder, so a test that installs several texts
  // in turn overwrites the same file.
  const auto path = folder / "tervalo.ini";
  TempFolder::WriteAll(path, text);
  // Permissions are applied before Load because Load reads the mode at that moment to decide
  // whether secrets may be kept.
  std::filesystem::permissions(path, perms);
  return wb::Settings::Load(path);
}

// Owner read and write only, the same as mode 0600: the one mode under which the password checks
// below expect secrets to be accepted.
constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// The share folders' keys of tervalo.
const std::initializer_list<std::string_view> kTervaloFolders = {"capital_folder", "units_folder", "forward_folder"};

// The folders come back in the order of the keys passed in, and Folder expands each one into
// server, share and folder. All three folders share the account's server, and the port is 445.
TEST(SendSettings, TheExampleFileGivesEverySendingCommandWhatItNeeds) {
  TempFolder folder;
  const wb::Settings settings = Install(folder, TempFolder::ReadAll(kExample), kOwnerOnly);

  const auto share = wb::ReadShareSettings(settings, kTervaloFolders);
  ASSERT_TRUE(share.ok()) << share.key;
  EXPECT_EQ(share.value.account.user, "Dorv");
  EXPECT_FALSE(share.value.account.password.empty());
  EXPECT_EQ(share.value.port, 445);
  ASSERT_EQ(share.value.folders.size(), 3u);
  const auto capital = share.value.Folder(share.value.folders[0]);
  EXPECT_EQ(capital.server, share.value.server);
  EXPECT_EQ(capital.share, "public");
  EXPECT_EQ(capital.folder, "Orvest tervalo");
  EXPECT_EQ(share.value.Folder(share.value.folders[1]).folder, "Rodaroza");
  EXPECT_EQ(share.value.Folder(share.value.folders[2]).folder, "Orvest yoxlanilimish tervalo");

  const auto organisation = wb::ReadMailChannel(settings, MailChannel::Organisation);
  const auto backup = wb::ReadMailChannel(settings, MailChannel::Backup);
  ASSERT_TRUE(organisation.ok()) << organisation.key;
  ASSERT_TRUE(backup.ok()) << backup.key;
  // Read with an empty default so that the comparisons below fail visibly if the key is missing,
  // instead of throwing.
  const std::string reportMailbox = settings.Get("mail", "report_mailbox", "");
  // The organisation channel mails from the report mailbox to itself, logged in as it.
  EXPECT_EQ(organisation.value.from, reportMailbox);
  EXPECT_EQ(organisation.value.to, reportMailbox);
  EXPECT_EQ(organisation.value.server.user, reportMailbox);
  // An explicit 465 from the example; the CA test further down shows that a port given in the
  // channel's own section is used as given.
  EXPECT_EQ(organisation.value.server.port, 465);
  // The backup channel mails from its own mailbox to the report mailbox.
  EXPECT_NE(backup.value.from, reportMailbox);
  EXPECT_EQ(backup.value.server.user, backup.value.from);
  EXPECT_EQ(backup.value.to, reportMailbox);
  EXPECT_NE(backup.value.server.host, organisation.value.server.host);
  EXPECT_FALSE(organisation.value.server.password.empty());
  EXPECT_FALSE(backup.value.server.password.empty());
  EXPECT_NE(organisation.value.server.password, backup.value.server.password);
  // The example names no extra CA file, so the organisation channel uses no additional
  // certificate.
  EXPECT_TRUE(organisation.value.server.extraCaFile.empty());
  // The organisation channel logs in whenever the server lists AUTH; the backup
  // channel only when it lists LOGIN.
  EXPECT_EQ(organisation.value.server.login, wb::MailLogin::Always);
  EXPECT_EQ(backup.value.server.login, wb::MailLogin::WhenOffered);
}

// This example has a single folder key, "folder". Both channels send to the same address, which is
// the organisation channel's own sender, while each channel uses its own sender and password.
TEST(SendSettings, BrannocsExampleFileGivesItsOneFolderAndBothMailChannels) {
  TempFolder folder;
  const wb::Settings settings = Install(folder, TempFolder::ReadAll(kBrannocExample), kOwnerOnly);

  const auto share = wb::ReadShareSettings(settings, {"folder"});
  ASSERT_TRUE(share.ok()) << share.key;
  EXPECT_EQ(share.value.account.user, "Dorv");
  EXPECT_FALSE(share.value.account.password.empty());
  ASSERT_EQ(share.value.folders.size(), 1u);
  const auto target = share.value.Folder(share.value.folders[0]);
  EXPECT_EQ(target.share, "public");
  EXPECT_EQ(target.folder, "Brannoc");

  const auto organisation = wb::ReadMailChannel(settings, MailChannel::Organisation);
  const auto backup = wb::ReadMailChannel(settings, MailChannel::Backup);
  ASSERT_TRUE(organisation.ok()) << organisation.key;
  ASSERT_TRUE(backup.ok()) << backup.key;
  EXPECT_EQ(organisation.value.from, organisation.value.to);
  EXPECT_EQ(backup.value.to, organisation.value.to);
  EXPECT_NE(backup.value.from, organisation.value.from);
  EXPECT_NE(organisation.value.server.password, backup.value.server.password);
}

// Each mode adds just one read bit to 0600, and either bit alone is enough for a refusal. The
// result names the secret's key, and its password stays empty rather than holding the value from
// the file.
TEST(SendSettings, PasswordsAreRefusedWhileGroupOrOthersMayReadTheFile) {
  TempFolder folder;
  const std::string text = TempFolder::ReadAll(kExample);
  using std::filesystem::perms;
  for (const auto mode : {kOwnerOnly | perms::group_read, kOwnerOnly | perms::others_read}) {
    const wb::Settings settings = Install(folder, text, mode);
    const auto share = wb::ReadShareSettings(settings, kTervaloFolders);
    EXPECT_EQ(share.status, SettingsStatus::SecretsRefused);
    EXPECT_EQ(share.key, "share/password");
    EXPECT_TRUE(share.value.account.password.empty());
    const auto mail = wb::ReadMailChannel(settings, MailChannel::Backup);
    EXPECT_EQ(mail.status, SettingsStatus::SecretsRefused);
    EXPECT_EQ(mail.key, "backup_mail/password");
    EXPECT_TRUE(mail.value.server.password.empty());
  }
}

// Share keys are checked in order, so each case fails at the first absent key. An empty text stops
// at share/server; server alone stops at share/user; a non-numeric port such as "44x5" counts as
// Missing; with every folder but no password, the key named is share/password.
TEST(SendSettings, TheFirstMissingOrBadValueIsNamed) {
  struct Case {
    std::string text, key;
  };
  // A complete share section without a port: the final check shows that it passes on its own.
  const std::string share = "[share]\nserver = files\nuser = u\npassword = p\ncapital_folder = \\a\\b\n"
                            "units_folder = \\a\\c\nforward_folder = \\a\\d\n";
  const Case cases[] = {
      {"", "share/server"},
      {"[share]\nserver = files\n", "share/user"},
      {share + "port = 44x5\n", "share/port"},
      {"[share]\nserver = files\nuser = u\ncapital_folder = \\a\\b\nunits_folder = \\a\\c\nforward_folder = \\a\\d\n",
       "share/password"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const auto result = wb::ReadShareSettings(Install(folder, c.text, kOwnerOnly), kTervaloFolders);
    EXPECT_EQ(result.status, SettingsStatus::Missing) << c.text;
    EXPECT_EQ(result.key, c.key) << c.text;
  }
  EXPECT_TRUE(wb::ReadShareSettings(Install(folder, share, kOwnerOnly), kTervaloFolders).ok());

  // The organisation channel takes its address from mail/report_mailbox, and the backup channel
  // needs its own backup_mail/mailbox in addition to the report mailbox.
  const auto noMailbox = wb::ReadMailChannel(
      Install(folder, "[organisation_mail]\nserver = m\npassword = p\n", kOwnerOnly), MailChannel::Organisation);
  EXPECT_EQ(noMailbox.key, "mail/report_mailbox");
  const auto noBackupMailbox = wb::ReadMailChannel(
      Install(folder, "[mail]\nreport_mailbox = r@x\n[backup_mail]\nserver = m\npassword = p\n", kOwnerOnly),
      MailChannel::Backup);
  EXPECT_EQ(noBackupMailbox.key, "backup_mail/mailbox");

  // A CA file name with a NUL or another control character is refused by name.
  for (const std::string& ca : {std::string("ca.pem\0.txt", 10), std::string("ca\x01.pem")}) {
    const auto badCa = wb::ReadMailChannel(
        Install(folder, "[mail]\nreport_mailbox = r@x\nca_file = " + ca + "\n[organisation_mail]\nserver = m\npassword = p\n",
                kOwnerOnly),
        MailChannel::Organisation);
    // A control character gives the UnusableFileName status instead of Missing.
    // SendSettingsRefusal turns that status, the file name and the key into the user-facing
    // refusal text.
    EXPECT_EQ(badCa.status, SettingsStatus::UnusableFileName);
    EXPECT_EQ(badCa.key, "mail/ca_file");
    EXPECT_EQ(wb::SendSettingsRefusal("tervalo.ini", badCa.status, badCa.key),
              "Hesabat göndərilmədi: tervalo.ini faylında \"mail/ca_file\" ayarındakı fayl adında idarəetmə simvolu var.");
  }
}

// A relative ca_file under [mail] is joined to the folder of the settings file, not the working
// directory. The organisation_mail port 4650 is taken as given.
TEST(SendSettings, TheExtraCaFileIsFoundBesideTheSettingsFile) {
  TempFolder folder;
  const auto settings = Install(folder,
                                "[mail]\nreport_mailbox = r@x\nca_file = certs/ca.pem\n"
                                "[organisation_mail]\nserver = m\nport = 4650\npassword = p\n",
                                kOwnerOnly);
  const auto mail = wb::ReadMailChannel(settings, MailChannel::Organisation);
  ASSERT_TRUE(mail.ok()) << mail.key;
  EXPECT_EQ(mail.value.server.extraCaFile, folder.path() / "certs/ca.pem");
  EXPECT_EQ(mail.value.server.port, 4650);
}

}  // namespace
