// The sending commands driven from the menu and their keys, with the real check:
// against real peers on loopback (smbd as root for the share channel, an SMTP
// server with implicit TLS for a mail channel) and against fakes for restricted mode.
// A mail send runs under the freeze guard: against a server that never answers the
// window lives on and takes no input until the time-out.
#include <gtest/gtest.h>

#include <QTest>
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
#include "testing/temp_folder.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

constexpr int kUnit = kFirstDistrictOffice;

const char* const kShareItem = "Prokuroluundaxilibksizrindngndrm1";
const char* const kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
const char* const kBackupMailItem = "Etiyatvasitilavtomatikgndrm1";

// brannoc's one share folder.
struct BrannocSendWindow : BrannocWindow {
  static constexpr std::string_view kShareFolders = "folder = \\public\\Brannoc\n";
};

class Form1SendTest : public testing_fakes::SendWindowTest<BrannocSendWindow> {
 protected:
  Form1SendTest() { clock.date = {2026, 10, 13}; }

  // A report the rules pass (a row of form 2 no rule adds up), or one they fail.
  void WriteReport(int unit, bool withErrors) const {
    if (withErrors) {
      WindowTest::WriteReport(unit, kForm1Block, 1, 1, 5);
    } else {
      WindowTest::WriteReport(unit, kForm2Block, 1, 26, 6);
    }
  }

  TForm1& Start() {
    TForm1& f = WindowTest::Start();
    EXPECT_EQ(f.state().SelectedUnit, kUnit);
    return f;
  }
  // The window on unit kUnit's report, which the rules pass.
  TForm1& StartOnAReportWithoutErrors() {
    WriteReport(kUnit, /*withErrors=*/false);
    return Start();
  }
  // A mail channel run by its key.
  MailSend ByKey(const char* item, wb::MailChannel channel, Qt::Key key) {
    return {item, channel, [this, key](TForm1&) { Key(key); }, std::string(kMailSent)};
  }
};

TEST_F(Form1SendTest, AShareSendPutsTheCheckedFileIntoTheFolderAndEndsTheProgram) {
  if (!smbd_) GTEST_SKIP() << "smbd needs root";
  const std::filesystem::path folder = smbd_->ShareFolder("public") / "Brannoc";
  std::filesystem::create_directories(folder);
  WriteSettings();
  TForm1& f = StartOnAReportWithoutErrors();
  EXPECT_TRUE(Trigger(kShareItem));

  EXPECT_EQ(Names(folder), std::set<std::string>{NameOf(kUnit)});
  EXPECT_TRUE(TempFolder::ReadAll(folder / NameOf(kUnit)) == TempFolder::ReadAll(FileOf(kUnit))) << "the copy differs";
  EXPECT_EQ(TempFolder::ReadAll(FileOf(kUnit)).size(), BrannocImage::kBytes);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kShareSent)});
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
  EXPECT_TRUE(f.checking().RichEdit1->isVisible());  // the check ran first
}

TEST_F(Form1SendTest, TheOrganisationChannelMailsTheFileByItsKeyWhileHiddenAndLeavesTheWindowLocked) {
  const auto server = StartMailServer(wb::MailChannel::Organisation);
  WriteSettings();
  TForm1& f = StartOnAReportWithoutErrors();
  ASSERT_FALSE(f.MainMenu1->IsVisible(kOrganisationMailItem));
  Key(Qt::Key_F12);

  ExpectTheReportMessage(*server, kUnit, kReportMailbox, kOrganisationPassword, kOrganisationMailBody,
                         TempFolder::ReadAll(FileOf(kUnit)));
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
  WriteSettings();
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
  CheckWhileTheMailServerNeverAnswersTheWindowLivesTakesNoInputAndThenWorksAgain(
      kUnit,
      {ByKey(kOrganisationMailItem, wb::MailChannel::Organisation, Qt::Key_F12),
       ByKey(kBackupMailItem, wb::MailChannel::Backup, Qt::Key_F11)},
      [this]() -> TForm1& { return StartOnAReportWithoutErrors(); });
}

TEST_F(Form1SendTest, TheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin) {
  CheckTheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin(
      kUnit, ByKey(kBackupMailItem, wb::MailChannel::Backup, Qt::Key_F11),
      [this]() -> TForm1& { return StartOnAReportWithoutErrors(); });
  EXPECT_EQ(ender.codes, std::vector<int>{-1});
}

}  // namespace
}  // namespace brannoc
