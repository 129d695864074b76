// The sending commands driven from the menu and their keys, with the real check:
// against real peers on loopback (smbd as root for the share channel, an SMTP
// server with implicit TLS for a mail channel) and against fakes for restricted mode.
// A mail send runs under the freeze guard: against a server that never answers the
// window lives on and takes no input until the time-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/app/form1_send.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/send_texts.h"
#include "complaints/model/units.h"
#include "testing/fake_net.h"
#include "testing/fakes.h"
#include "testing/peers.h"
#include "testing/quick_mailer.h"
#include "testing/temp_folder.h"
#include "testing/transfer_poker.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

const std::string kShareUser = "Dorv";
const std::string kSharePassword = "Sh4re$!-pw,#;=x";
const std::string kReportMailbox = "reports@example.org";
const std::string kBackupMailbox = "backup@example.com";
const std::string kOrganisationPassword = "0rg$!-Hn,T8q";
const std::string kBackupPassword = "b4ckUp7RqnZ4";

const char* const kShareItem = "Prokuroluundaxilibksizrindngndrm1";
const char* const kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
const char* const kBackupMailItem = "Etiyatvasitilavtomatikgndrm1";

constexpr int kUnit = kFirstDistrictOffice;

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class Form1SendTest : public WindowTest {
 protected:
  static void SetUpTestSuite() {
    peers_ = std::make_unique<testing_peers::PeerFolder>();
    if (::geteuid() == 0) smbd_ = std::make_unique<testing_peers::SmbdPeer>(peers_->path() / "smbd", kShareUser, kSharePassword);
  }
  static void TearDownTestSuite() {
    smbd_.reset();
    peers_.reset();
  }
  static std::filesystem::path Certificates() { return peers_->certificates(); }

  Form1SendTest() { clock.date = {2026, 10, 13}; }

  std::string NameOf(int unit) const { return FileOf(unit).filename().string(); }
  // A report the rules pass (a row of form 2 no rule adds up), or one they fail.
  void WriteReport(int unit, bool withErrors) const {
    if (withErrors) {
      WindowTest::WriteReport(unit, kForm1Block, 1, 1, 5);
    } else {
      WindowTest::WriteReport(unit, kForm2Block, 1, 26, 6);
    }
  }

  // The settings file, readable by its owner only.
  void WriteSettings(std::uint16_t sharePort, std::uint16_t mailPort) const {
    std::string text = "[share]\nserver = 127.0.0.1\nport = " + std::to_string(sharePort) + "\nuser = " + kShareUser +
                       "\npassword = " + kSharePassword + "\nfolder = \\public\\Brannoc\n";
    text += "[mail]\nreport_mailbox = " + kReportMailbox + "\nca_file = " + (Certificates() / "ca.pem").string() + "\n";
    text += "[organisation_mail]\nserver = 127.0.0.1\nport = " + std::to_string(mailPort) +
            "\npassword = " + kOrganisationPassword + "\n";
    text += "[backup_mail]\nserver = 127.0.0.1\nport = " + std::to_string(mailPort) + "\nmailbox = " + kBackupMailbox +
            "\npassword = " + kBackupPassword + "\n";
    TempFolder::WriteAll(dir / "brannoc.ini", text);
    std::filesystem::permissions(dir / "brannoc.ini",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  TForm1& Start() {
    TForm1& f = WindowTest::Start();
    EXPECT_EQ(f.state().SelectedUnit, kUnit);
    return f;
  }
  std::string LastBox() const { return boxes.shown.empty() ? std::string() : boxes.shown.back().text; }

  static inline std::unique_ptr<testing_peers::PeerFolder> peers_;
  static inline std::unique_ptr<testing_peers::SmbdPeer> smbd_;
};

TEST_F(Form1SendTest, AShareSendPutsTheCheckedFileIntoTheFolderAndEndsTheProgram) {
  if (!smbd_) GTEST_SKIP() << "smbd needs root";
  const std::filesystem::path folder = smbd_->ShareFolder("public") / "Brannoc";
  std::filesystem::create_directories(folder);
  WriteSettings(smbd_->port(), 1);
  WriteReport(kUnit, /*withErrors=*/false);
  TForm1& f = Start();
  EXPECT_TRUE(Trigger(kShareItem));

  EXPECT_EQ(Names(folder), std::set<std::string>{NameOf(kUnit)});
  EXPECT_TRUE(TempFolder::ReadAll(folder / NameOf(kUnit)) == TempFolder::ReadAll(FileOf(kUnit))) << "the copy differs";
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kUnit)).size(), BrannocImage::kBytes);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kShareSent)});
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_TRUE(f.checking().RichEdit1->isVisible());  // the check ran first
}

TEST_F(Form1SendTest, TheOrganisationChannelMailsTheFileByItsKeyWhileHiddenAndLeavesTheWindowLocked) {
  const testing_peers::SmtpPeer server(peers_->path() / "smtp", Certificates() / "server.pem",
                                       Certificates() / "server.key", kReportMailbox, kOrganisationPassword);
  WriteSettings(1, server.port());
  WriteReport(kUnit, /*withErrors=*/false);
  TForm1& f = Start();
  ASSERT_FALSE(f.MainMenu1->IsVisible(kOrganisationMailItem));
  Key(Qt::Key_F12);

  const auto received = server.Messages();
  ASSERT_EQ(received.size(), 1u) << server.Log() << "\n" << LastBox();
  const auto& m = received[0].meta;
  EXPECT_EQ(m.at("authenticated"), "1");
  EXPECT_EQ(m.at("login"), kReportMailbox);
  EXPECT_EQ(m.at("mail_from"), kReportMailbox);
  EXPECT_EQ(m.at("rcpt_to"), kReportMailbox);
  EXPECT_EQ(m.at("subject"), NameOf(kUnit));
  EXPECT_EQ(m.at("priority"), "urgent");
  EXPECT_EQ(m.at("x_priority"), "2");
  EXPECT_EQ(m.at("attachments"), "1");
  EXPECT_EQ(m.at("attachment_name"), NameOf(kUnit));
  EXPECT_EQ(received[0].body, kOrganisationMailBody);
  EXPECT_TRUE(received[0].attachment == TempFolder::ReadAll(FileOf(kUnit))) << "the attachment differs";
  EXPECT_EQ(received[0].raw.find(kOrganisationPassword), std::string::npos);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kMailSent)});

  // The program runs on with the window locked.
  EXPECT_TRUE(ender.codes.empty());
  EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
  EXPECT_FALSE(f.ComboBox1->isEnabled());
  for (const char* item : {"Programhagginda1", "Yoxlama1", "Exit1"}) EXPECT_FALSE(f.MainMenu1->IsEnabled(item)) << item;
  EXPECT_TRUE(f.checking().RichEdit1->isVisible());
}

TEST_F(Form1SendTest, RestrictedModeRefusesEveryChannelUntilF6AndTheBackupChannelThenEndsTheProgram) {
  testing_fakes::FakeShare share;
  testing_fakes::FakeMailTransport mail;
  WriteSettings(1, 1);
  WriteReport(kUnit, /*withErrors=*/true);
  TForm1& f = Start();
  f.sending().share = &share;
  f.sending().mail = &mail;

  const auto leaveErrorWindow = [&] { QTest::keyClick(f.checking().RichEdit1, Qt::Key_Escape); };
  const std::function<void()> channels[] = {
      [&] { EXPECT_TRUE(Trigger(kShareItem)); },
      [&] { Key(Qt::Key_F12); },
      [&] { Key(Qt::Key_F11); },
  };
  for (const auto& send : channels) {
    boxes.shown.clear();
    send();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kGrossErrors)});
    EXPECT_GT(f.GrossErrorCount(), 0);
    // The check's lock blocks every channel until the error window is left.
    EXPECT_FALSE(f.MainMenu1->IsReachable(kShareItem));
    EXPECT_FALSE(Trigger(kShareItem));
    Key(Qt::Key_F11);
    EXPECT_EQ(boxes.shown.size(), 1u);
    leaveErrorWindow();
    EXPECT_TRUE(f.MainMenu1->IsReachable(kShareItem));
  }
  EXPECT_TRUE(share.connections.empty());
  EXPECT_TRUE(mail.sent.empty());
  EXPECT_TRUE(ender.codes.empty());

  // F6: the mail items show, and the same report goes out.
  Key(Qt::Key_F6);
  EXPECT_EQ(f.state().RestrictedMode, 0);
  EXPECT_TRUE(f.MainMenu1->IsVisible(kBackupMailItem));
  EXPECT_TRUE(f.MainMenu1->IsVisible(kOrganisationMailItem));
  boxes.shown.clear();
  Key(Qt::Key_F11);
  ASSERT_EQ(mail.sent.size(), 1u) << LastBox();
  EXPECT_EQ(mail.sent[0].first.user, kBackupMailbox);
  EXPECT_EQ(mail.sent[0].first.password, kBackupPassword);
  EXPECT_EQ(mail.sent[0].second.bodyText, kBackupMailBody);
  EXPECT_TRUE(mail.sent[0].second.attachment->bytes == TempFolder::ReadAll(FileOf(kUnit)));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kMailSent)});
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  // The backup channel's lock: the error window hidden, the sending menu off too.
  EXPECT_FALSE(f.checking().RichEdit1->isVisible());
  EXPECT_FALSE(f.MainMenu1->IsEnabled("Hesabatnavtomatikgndrilmsi1"));
  EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
  EXPECT_FALSE(f.MainMenu1->IsEnabled("Exit1"));
}

// ---- the window while a mail send waits ----

TEST_F(Form1SendTest, WhileTheMailServerNeverAnswersTheWindowLivesTakesNoInputAndThenWorksAgain) {
  struct Case {
    const char* item;
    Qt::Key key;
    std::string mailbox, password;
  };
  const Case cases[] = {
      {kOrganisationMailItem, Qt::Key_F12, kReportMailbox, kOrganisationPassword},
      {kBackupMailItem, Qt::Key_F11, kBackupMailbox, kBackupPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    boxes.shown.clear();
    ender.codes.clear();
    const testing_peers::StalledServer stalled;
    WriteSettings(1, stalled.port());
    WriteReport(kUnit, /*withErrors=*/false);
    TForm1& f = Start();
    testing_fakes::QuickMailer mailer;
    f.sending().mail = &mailer;

    testing_fakes::TransferPoker<TForm1> poker(f, c.item);
    Key(c.key);
    poker.Stop();

    EXPECT_GE(poker.ticks, 3);
    EXPECT_GE(poker.paints, 2);
    EXPECT_TRUE(poker.busyCursor);
    EXPECT_FALSE(poker.triggered);
    EXPECT_EQ(mailer.sends, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind("Timeout was reached: ", 0), 0u) << boxes.shown[0].text;
    EXPECT_TRUE(ender.codes.empty());
    EXPECT_FALSE(f.ComboBox1->isEnabled());  // the lock as after any failed send

    // Against a working server the next send delivers exactly one message. The
    // check's lock holds the sending menu until the error window is left, the backup
    // channel's until another unit is chosen.
    const testing_peers::SmtpPeer server(peers_->path() / ("smtp-again-" + std::to_string(c.key)),
                                         Certificates() / "server.pem", Certificates() / "server.key", c.mailbox,
                                         c.password);
    WriteSettings(1, server.port());
    mailer.timeout = std::chrono::seconds(20);
    if (f.checking().RichEdit1->isVisible()) QTest::keyClick(f.checking().RichEdit1, Qt::Key_Escape);
    if (c.key == Qt::Key_F11) {
      Choose(kUnit + 1);
      Choose(kUnit);
    }
    Key(c.key);
    EXPECT_EQ(mailer.sends, 2);
    EXPECT_EQ(server.Messages().size(), 1u) << server.Log() << "\n" << LastBox();
    EXPECT_EQ(LastBox(), kMailSent);
    form.reset();
  }
}

TEST_F(Form1SendTest, TheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin) {
  const testing_peers::SmtpPeer server(peers_->path() / "smtp-plain", Certificates() / "server.pem",
                                       Certificates() / "server.key", kBackupMailbox, kBackupPassword, "plain");
  WriteSettings(1, server.port());
  WriteReport(kUnit, /*withErrors=*/false);
  Start();
  Key(Qt::Key_F11);
  const auto received = server.Messages();
  ASSERT_EQ(received.size(), 1u) << server.Log() << "\n" << LastBox();
  EXPECT_EQ(received[0].meta.at("authenticated"), "0");
  EXPECT_EQ(received[0].meta.at("mail_from"), kBackupMailbox);
  EXPECT_EQ(received[0].meta.at("subject"), NameOf(kUnit));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kMailSent)});
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
}

}  // namespace
}  // namespace brannoc
