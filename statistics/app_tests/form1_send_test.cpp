// The sending commands driven from the menu against real peers on loopback: smbd
// (as root) for the share channel and an SMTP server with implicit TLS for the
// mail channels, with the settings file in the working folder. A mail send runs
// under the freeze guard: against a server that never answers the window lives on
// and takes no input until the time-out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "statistics/app/form1.h"
#include "statistics/app/form1_print.h"
#include "statistics/app/form1_send.h"
#include "statistics/app_tests/window_test.h"
#include "statistics/model/machine_stamp.h"
#include "statistics/model/period.h"
#include "statistics/model/send_texts.h"
#include "statistics/model/units.h"
#include "testing/fake_machine.h"
#include "testing/fake_print_target.h"
#include "testing/fakes.h"
#include "testing/peers.h"
#include "testing/quick_mailer.h"
#include "testing/temp_folder.h"
#include "testing/transfer_poker.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;

// The three share folders name the same folders as kShareFolders, so the checks below can look in
// each folder by name.
const char* const kCapitalFolder = "Orvest tervalo";
const char* const kUnitsFolder = "Rodaroza";
const char* const kForwardFolder = "Orvest yoxlanilimish tervalo";

// The refusal of a settings file that others may read.
const char* const kSecretsRefused =
    "Hesabat göndərilmədi: tervalo.ini faylını başqa istifadəçilər də oxuya bilər, ona görə parollar oxunmadı. Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 tervalo.ini).";

// tervalo's share folders: the capital city's units, the others, and the files the
// capital-city office forwards.
struct TervaloSendWindow : TervaloWindow {
  // The lines are appended to the settings file that WriteSettings writes, so the share send knows
  // which folder takes which unit's file.
  static constexpr std::string_view kShareFolders =
      "capital_folder = \\public\\Orvest tervalo\nunits_folder = \\public\\Rodaroza\n"
      "forward_folder = \\public\\Orvest yoxlanilimish tervalo\n";
};

class Form1SendTest : public testing_fakes::SendWindowTest<TervaloSendWindow> {
 protected:
  // Each test starts at 2026-10-13 09:30, the date the mail deadline cases move away from.
  void SetUp() override {
    clock.date = {2026, 10, 13};
    clock.time = {9, 30, 0};
    // The share folders are emptied and made again only when smbd runs, so each test sees no files
    // left from the test before.
    if (smbd_) {
      for (const char* folder : {kCapitalFolder, kUnitsFolder, kForwardFolder}) {
        std::filesystem::remove_all(OnShare(folder));
        std::filesystem::create_directories(OnShare(folder));
      }
    }
  }
  void RequireSmbd() const {
    // Without root smbd cannot start, so every share test first marks itself skipped here.
    if (!smbd_) GTEST_SKIP() << "smbd needs root";
  }

  std::filesystem::path OnShare(const char* folder) const { return smbd_->ShareFolder("public") / folder; }
  // Each report holds the given value at (1, 1, 1) and the unit's own number at (1, 2, 3), so a
  // copy on the share can be traced back to its unit.
  void WriteReport(int unit, double value) const {
    WindowTest::WriteReport(unit, {{1, 1, 1, value}, {1, 2, 3, static_cast<double>(unit)}});
  }

  // The fake machine and printer are put in before the window is shown, so a print that runs
  // during the send goes to them and not to a real printer.
  TForm1& Start(int unit) {
    TForm1& f = WindowTest::Start(Until::Exposed, [this](TForm1& window) {
      window.printing().machine = &machine;
      window.printing().target = &printer;
    });
    // The rules find nothing in these reports unless a test says otherwise.
    const auto none = [](check::RuleContext&) {};
    // Seven empty rule blocks make the check pass on every report; a test that needs errors sets
    // its own blocks after Start.
    f.checkEngine().SetRuleBlocks({none, none, none, none, none, none, none});
    // The start-up picks a unit by itself, so the wanted unit is chosen only when it differs.
    if (f.state().SelectedUnit != unit) Choose(unit);
    EXPECT_EQ(f.state().SelectedUnit, unit);
    return f;
  }

  testing_fakes::FakeMachineIdentity machine;
  testing_fakes::FakePrintTarget printer;
};

// ---- the share channel against smbd ----

TEST_F(Form1SendTest, AShareSendPutsTheStampedFileIntoTheUnitsFolder) {
  RequireSmbd();
  struct Case {
    int unit;
    const char* folder;
  };
  // The cases sit on both sides of the edges 69|70 and 82|83, so moving either edge by one sends a
  // file to the wrong folder and fails a case.
  const Case cases[] = {{4, kUnitsFolder}, {69, kUnitsFolder}, {70, kCapitalFolder}, {82, kCapitalFolder}, {83, kUnitsFolder}};
  WriteSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    boxes.shown.clear();
    printer.documents.clear();
    WriteReport(c.unit, 5);
    Start(c.unit);
    EXPECT_TRUE(Trigger("OneDrive1"));

    // The local file is read after the send, so it already holds the stamp, and the share copy
    // must match it byte for byte.
    const std::string local = TempFolder::ReadAll(FileOf(c.unit));
    EXPECT_EQ(Names(OnShare(c.folder)), std::set<std::string>{NameOf(c.unit)});
    EXPECT_TRUE(TempFolder::ReadAll(OnShare(c.folder) / NameOf(c.unit)) == local) << "the copy differs";
    EXPECT_EQ(CellOf(local, 1, 2, 3), c.unit);
    EXPECT_EQ(CellOf(local, kStampTable, 1, 1), 100);  // stamped before the save
    EXPECT_EQ(CellOf(local, kStampTable, 1, 4), 13);
    EXPECT_EQ(CellOf(local, kStampTable, 3, 3), 30);   // the machine's address
    // The last message must be kShareSent, and exactly one print must have been made for the send.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, kShareSent);
    EXPECT_EQ(printer.documents.size(), 1u);
    // The window is destroyed and the share copy removed, so the next case starts a new window and
    // finds only its own file in the folder.
    form.reset();
    std::filesystem::remove(OnShare(c.folder) / NameOf(c.unit));
  }
}

TEST_F(Form1SendTest, TheCapitalCityOfficeForwardsTheFilesThereAreAndListsThem) {
  RequireSmbd();
  WriteSettings();
  // With units 72, 76 and 80 missing, the forwarding must skip gaps inside the capital range and
  // still number the listed units 1, 2, 3 and so on.
  const std::set<int> missing = {72, 76, 80};
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit)
    if (missing.count(unit) == 0) WriteReport(unit, 1);
  WriteReport(kCapitalCityOffice, 4);
  TForm1& f = Start(kCapitalCityOffice);
  EXPECT_TRUE(Trigger("OneDrive1"));

  std::set<std::string> expected;
  // The log begins with two blank lines, the forwarding heading and a blank line; then each
  // forwarded unit adds its running number and its name.
  std::vector<std::string> lines = {" ", " ", std::string(kForwardingHeading), " "};
  int n = 0;
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) {
    if (missing.count(unit) != 0) continue;
    expected.insert(NameOf(unit));
    EXPECT_TRUE(TempFolder::ReadAll(OnShare(kForwardFolder) / NameOf(unit)) == TempFolder::ReadAll(FileOf(unit)))
        << unit;
    lines.push_back(std::to_string(++n));
    lines.push_back(std::string(UnitList[static_cast<std::size_t>(unit)].name));
  }
  EXPECT_EQ(Names(OnShare(kForwardFolder)), expected);
  // The capital city office's own report goes to the units folder, not the forwarding folder.
  EXPECT_EQ(Names(OnShare(kUnitsFolder)), std::set<std::string>{NameOf(kCapitalCityOffice)});
  EXPECT_EQ(LogLines(), lines);
  EXPECT_TRUE(f.RichEdit1->isVisible());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kShareSent)});
}

TEST_F(Form1SendTest, AWrongPasswordOrAnOpenSettingsFileCopiesNothing) {
  RequireSmbd();
  struct Case {
    const char* what;
    std::string password;
    std::filesystem::perms perms;
    std::string text;
  };
  using std::filesystem::perms;
  // A wrong password fails at the connection, while a settings file that others may read is
  // refused before any password is used; in both cases no folder gets a file and nothing is
  // printed.
  const Case cases[] = {
      {"wrong password", "907Xombiq", perms::owner_read | perms::owner_write, std::string(kShareConnectionFailed)},
      {"settings file readable by others", kSharePassword, perms::owner_read | perms::owner_write | perms::others_read,
       kSecretsRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.shown.clear();
    WriteSettings(c.password, c.perms);
    WriteReport(kCapitalApparatus, 5);
    Start(kCapitalApparatus);
    EXPECT_TRUE(Trigger("OneDrive1"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    // All three folders are checked, so a file in the wrong folder also fails the case.
    for (const char* folder : {kCapitalFolder, kUnitsFolder, kForwardFolder}) EXPECT_TRUE(Names(OnShare(folder)).empty());
    EXPECT_TRUE(printer.documents.empty());
    form.reset();
  }
}

// A settings file of 1.5 GB (sparse) is no settings file: the window comes, and the
// send refuses as without a settings file, without the file being read.
TEST_F(Form1SendTest, AHugeSettingsFileIsRefusedAsAMissingOneWithoutBeingRead) {
  WriteReport(kCapitalApparatus, 5);
  // Both passes expect the same message, which shows that a huge file is treated exactly like a
  // missing one.
  for (const bool huge : {false, true}) {
    SCOPED_TRACE(huge ? "1.5 GB" : "no settings file");
    boxes.shown.clear();
    if (huge) {
      WriteSettings();
      // 1536 << 20 bytes is 1536 MiB, that is 1.5 GiB, made sparse by truncate so the disk holds
      // almost nothing.
      ASSERT_EQ(::truncate((dir / "tervalo.ini").c_str(), off_t{1536} << 20), 0);
    }
    // ru_maxrss is the peak resident size in kilobytes; comparing the peak before and after the
    // send shows whether the file was loaded.
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    Start(kCapitalApparatus);
    EXPECT_TRUE(Trigger("OneDrive1"));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Hesabat göndərilmədi: tervalo.ini faylında \"share/server\" ayarı yoxdur."});
    // A growth below 64 × 1024 kB, or 64 MB, rules out reading the 1.5 GB file into memory.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
    form.reset();
  }
}

// ---- the mail channels against the SMTP server ----

TEST_F(Form1SendTest, EachMailChannelDeliversOneMessageWithTheFileAndLocksTheWindow) {
  struct Case {
    const char* item;
    wb::MailChannel channel;
    std::string mailbox, body, sentText;
    bool sendingMenuEnabled, errorWindowShown;
  };
  // The organisation channel leaves the sending menu enabled and shows the error window; the
  // backup channel disables the menu, hides the window and reports kShareSent.
  const Case cases[] = {
      {"Mrkziaparatdanhesabatgndrmancaqaparatn1", wb::MailChannel::Organisation, kReportMailbox,
       std::string(kOrganisationMailBody), std::string(kOrganisationMailSent), true, true},
      {"Etiyatvasitilavtomatikgndrm1", wb::MailChannel::Backup, kBackupMailbox, std::string(kBackupMailBody),
       std::string(kShareSent), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    boxes.shown.clear();
    printer.documents.clear();
    // A new mail server is started for each channel, so every case counts only its own message.
    const auto server = StartMailServer(c.channel);
    WriteSettings();
    WriteReport(kFirstDistrictOffice, 6);
    TForm1& f = Start(kFirstDistrictOffice);
    f.Shvixanalarhazrkiformadagstr1Click();  // shows the hidden mail items; their keys work either way
    // The file as sent: the print after the send saves this machine's address into it.
    const std::string sentFile = TempFolder::ReadAll(FileOf(kFirstDistrictOffice));
    EXPECT_TRUE(Trigger(c.item));

    ExpectTheReportMessage(*server, kFirstDistrictOffice, c.mailbox,
                           c.channel == wb::MailChannel::Organisation ? kOrganisationPassword : kBackupPassword,
                           c.body, sentFile);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.sentText});
    EXPECT_EQ(printer.documents.size(), 1u);

    // The lock.
    EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
    EXPECT_FALSE(f.ComboBox1->isEnabled());
    // Every one of these items is disabled after a mail send on either channel.
    for (const char* item : {"N1EM1", "N2E1", "N1E1", "P1", "Programhagginda1", "Yoxlama1", "Exit1"})
      EXPECT_FALSE(f.MainMenu1->IsEnabled(item)) << item;
    EXPECT_EQ(f.MainMenu1->IsEnabled("Hesabatnavtomatikgndrilmsi1"), c.sendingMenuEnabled);
    EXPECT_EQ(f.RichEdit1->isVisible(), c.errorWindowShown);
    // After a backup send no channel runs until another unit is chosen.
    EXPECT_EQ(Trigger("OneDrive1"), c.sendingMenuEnabled);
    form.reset();
  }
}

TEST_F(Form1SendTest, AServerWhoseCertificateIsNotTrustedGetsNothing) {
  // The server's certificate is self-signed, so the connection must fail before any message is
  // delivered.
  const auto server = StartMailServer(wb::MailChannel::Organisation, "selfsigned");
  WriteSettings();
  WriteReport(kFirstDistrictOffice, 6);
  TForm1& f = Start(kFirstDistrictOffice);
  EXPECT_TRUE(Trigger("Mrkziaparatdanhesabatgndrmancaqaparatn1"));
  EXPECT_TRUE(server->Messages().empty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The one message shown is some refusal, not the success text; its exact wording is not fixed
  // here.
  EXPECT_NE(boxes.shown[0].text, kOrganisationMailSent);
  EXPECT_FALSE(boxes.shown[0].text.empty());
  EXPECT_TRUE(printer.documents.empty());
  EXPECT_FALSE(f.ComboBox1->isEnabled());  // the lock stays
}

TEST_F(Form1SendTest, MailDeadlinesAndMonthsWithoutAPrint) {
  struct Case {
    const char* item;
    wb::MailChannel channel;
    wb::Date date;
    bool sent;
    std::size_t prints;
  };
  // The pairs of cases mark each channel's last day: the backup channel still sends on 14 October
  // and refuses on the 15th, the organisation channel sends on 19 October and refuses on the 20th.
  // The January case is sent but makes no print, and the July case is sent and printed.
  const Case cases[] = {
      {"Etiyatvasitilavtomatikgndrm1", wb::MailChannel::Backup, {2026, 10, 14}, true, 1},
      {"Etiyatvasitilavtomatikgndrm1", wb::MailChannel::Backup, {2026, 10, 15}, false, 0},
      {"Mrkziaparatdanhesabatgndrmancaqaparatn1", wb::MailChannel::Organisation, {2026, 10, 19}, true, 1},
      {"Mrkziaparatdanhesabatgndrmancaqaparatn1", wb::MailChannel::Organisation, {2026, 10, 20}, false, 0},
      {"Mrkziaparatdanhesabatgndrmancaqaparatn1", wb::MailChannel::Organisation, {2027, 1, 5}, true, 0},
      {"Mrkziaparatdanhesabatgndrmancaqaparatn1", wb::MailChannel::Organisation, {2026, 7, 5}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item << " " << c.date.year << "-" << c.date.month << "-" << c.date.day);
    boxes.shown.clear();
    printer.documents.clear();
    clock.date = c.date;
    const auto server = StartMailServer(c.channel);
    WriteSettings();
    WriteReport(kFirstDistrictOffice, 6);
    Start(kFirstDistrictOffice);
    EXPECT_TRUE(Trigger(c.item));
    EXPECT_EQ(server->Messages().size(), c.sent ? 1u : 0u);
    // A refused send must show only the deadline message of its channel.
    if (!c.sent) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(
                                   c.channel == wb::MailChannel::Backup ? kBackupMailDeadline
                                                                             : kOrganisationMailDeadline)});
    }
    EXPECT_EQ(printer.documents.size(), c.prints);
    form.reset();
  }
}

TEST_F(Form1SendTest, RestrictedModeRefusesReportsWithErrorsUntilItIsSwitchedOff) {
  struct Case {
    bool gross, form1EM, restricted;
    std::string text;
  };
  // When both kinds of error are found, the 1EM message wins; with restricted mode off, the same
  // errors no longer stop the send.
  const Case cases[] = {
      {true, false, true, std::string(kMailGrossErrors)},
      {false, true, true, std::string(kMailForma1EMErrors)},
      {true, true, true, std::string(kMailForma1EMErrors)},
      {true, true, false, std::string(kOrganisationMailSent)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gross " << c.gross << " 1EM " << c.form1EM << " restricted " << c.restricted);
    boxes.shown.clear();
    const auto server = StartMailServer(wb::MailChannel::Organisation);
    WriteSettings();
    WriteReport(kFirstDistrictOffice, 6);
    TForm1& f = Start(kFirstDistrictOffice);
    check::RuleBlockSet blocks;
    const auto none = [](check::RuleContext&) {};
    // Only the seventh block reports errors, and only those the case asks for.
    blocks = {none, none, none, none, none, none, [&c](check::RuleContext& k) {
                if (c.form1EM) {
                  k.Log().RaiseForm1EM();
                  wb::AddCheckMessage(k.Log(), "1EM ", 1, "");
                }
                if (c.gross) wb::AddCheckMessage(k.Log(), "gross ", 2, "");
              }};
    f.checkEngine().SetRuleBlocks(blocks);
    // The last case expects a message to arrive, which shows that this click turns restricted mode
    // off.
    if (!c.restricted) f.Shvixanalarhazrkiformadagstr1Click();
    EXPECT_TRUE(Trigger("Mrkziaparatdanhesabatgndrmancaqaparatn1"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(server->Messages().size(), c.restricted ? 0u : 1u);
    // The check's findings reach the log whether or not the send goes ahead.
    EXPECT_FALSE(LogLines().empty());  // the check showed what it found in any case
    form.reset();
  }
}

// ---- the window while a mail send waits ----

using testing_fakes::QuickMailer;
using Poker = testing_fakes::TransferPoker<TForm1>;

TEST_F(Form1SendTest, WhileTheMailServerNeverAnswersTheWindowLivesTakesNoInputAndThenWorksAgain) {
  const char* const organisation = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
  const char* const backup = "Etiyatvasitilavtomatikgndrm1";
  CheckWhileTheMailServerNeverAnswersTheWindowLivesTakesNoInputAndThenWorksAgain(
      kFirstDistrictOffice,
      {{organisation, wb::MailChannel::Organisation, Chosen(organisation), std::string(kOrganisationMailSent)},
       {backup, wb::MailChannel::Backup, Chosen(backup), std::string(kShareSent)}},
      [this]() -> TForm1& {
        printer.documents.clear();
        WriteReport(kFirstDistrictOffice, 6);
        // A report for the next unit is also written, so the shared check can choose another unit
        // after the send.
        WriteReport(kFirstDistrictOffice + 1, 7);
        TForm1& f = Start(kFirstDistrictOffice);
        f.Shvixanalarhazrkiformadagstr1Click();
        return f;
      },
      [this] { EXPECT_TRUE(printer.documents.empty()); });
}

TEST_F(Form1SendTest, ClosingTheWindowWhileASendWaitsEndsTheProgramAfterTheSend) {
  // The stalled server accepts the connection but never answers, so the send only ends when it
  // times out.
  const testing_peers::StalledServer stalled;
  organisationPort = stalled.port();
  WriteSettings();
  WriteReport(kFirstDistrictOffice, 6);
  TForm1& f = Start(kFirstDistrictOffice);
  QuickMailer mailer;
  f.sending().mail = &mailer;
  const char* const item = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
  Poker poker(f, item);
  bool visibleAfterClose = false;
  // The window is closed while the send is still waiting; it must stay visible until the command
  // has finished.
  poker.onThirdTick = [&] {
    f.close();
    visibleAfterClose = f.isVisible();
  };
  EXPECT_TRUE(Trigger(item));
  poker.Stop();
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(boxes.shown.size(), 1u);  // the time-out's message
  EXPECT_TRUE(ender.codes.empty());   // the command ran to its end first
  // The program ends only after the send is over, with exit code -1; the wait is capped at 60 s.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !ender.codes.empty(); }, 60000));
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_FALSE(f.isVisible());
  // The mail is sent exactly once, even though the window was closed during the send.
  EXPECT_EQ(mailer.sends, 1);
}

TEST_F(Form1SendTest, TheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin) {
  const char* const backup = "Etiyatvasitilavtomatikgndrm1";
  WriteReport(kFirstDistrictOffice, 6);
  CheckTheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin(
      kFirstDistrictOffice, {backup, wb::MailChannel::Backup, Chosen(backup), std::string(kShareSent)},
      [this]() -> TForm1& {
        TForm1& f = Start(kFirstDistrictOffice);
        f.Shvixanalarhazrkiformadagstr1Click();
        return f;
      });
  form.reset();

  // The organisation channel still logs in whenever AUTH is listed: refused.
  boxes.shown.clear();
  // This server lists AUTH, and the organisation channel always logs in when AUTH is listed, so
  // its login is refused.
  const auto organisation = StartMailServer(wb::MailChannel::Organisation, "server", "plain");
  WriteSettings();
  Start(kFirstDistrictOffice);
  EXPECT_TRUE(Trigger("Mrkziaparatdanhesabatgndrmancaqaparatn1"));
  EXPECT_TRUE(organisation->Messages().empty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  // rfind with start 0 checks for a prefix: the message must begin with "Login denied".
  EXPECT_EQ(boxes.shown[0].text.rfind("Login denied", 0), 0u) << boxes.shown[0].text;
}

}  // namespace
}  // namespace tervalo
