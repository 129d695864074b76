// The three sending commands' steps over fakes of the window, the settings, the
// share, the mail transport and the end of the process, with a real report book in a
// temporary folder.
#include "complaints/model/sending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "complaints/model/send_texts.h"
#include "complaints/model/units.h"
#include "testing/fake_net.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;
using wb::MailChannel;
using wb::SettingsStatus;
using wb::ShareStatus;

using Journal = std::vector<std::string>;

// The unit selected for every test unless a case selects another one.
constexpr int kUnit = 12;
// The share path under which the fake files copies, matching the connect entry in the journal.
const char* const kFolder = "public/Brannoc";

// The refusal of a settings file that others may read.
const char* const kSecretsRefused =
    "Hesabat göndərilmədi: brannoc.ini faylını başqa istifadəçilər də oxuya bilər, ona görə parollar oxunmadı. Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 brannoc.ini).";

// Message boxes that also write what they show into the journal.
class JournalBoxes : public testing_fakes::FakeMessageBoxes {
 public:
  // Each shown text is recorded before the base fake answers, so both boxes.Texts() and the
  // journal see it.
  explicit JournalBoxes(Journal& journal) : journal_(journal) {}
  wb::MessageAnswer Show(std::string_view text, std::string_view caption, wb::MessageButtons buttons) override {
    journal_.push_back("box " + std::string(text));
    return FakeMessageBoxes::Show(text, caption, buttons);
  }

 private:
  Journal& journal_;
};

// Records the exit code instead of ending the process, so a test goes on after the sender calls
// Exit.
class JournalEnder : public wb::ProcessEnder {
 public:
  explicit JournalEnder(Journal& journal) : journal_(journal) {}
  void Exit(int code) override { journal_.push_back("exit " + std::to_string(code)); }

 private:
  Journal& journal_;
};

class FakeSendWindow : public SendWindow {
 public:
  explicit FakeSendWindow(Journal& journal) : journal_(journal) {}
  // Returns the preset check unchanged; Reset sets it back to a value-initialised one.
  wb::SendCheck RunCheck() override {
    journal_.push_back("check");
    return check;
  }
  // Records which channel the window was locked for, which shows how far a mail send got.
  void LockForMail(MailChannel channel) override {
    journal_.push_back(channel == MailChannel::Organisation ? "lock organisation" : "lock backup");
  }
  wb::SendCheck check;

 private:
  Journal& journal_;
};

class FakeSendSettings : public SendSettingsSource {
 public:
  // Both mail channels deliver to the same recipient: the organisation channel also sends from
  // that account, the backup one from its own. Until a case sets a status, sends go through.
  FakeSendSettings() {
    share.value.account = {"", "Dorv", "907Xombiq"};
    share.value.folder = {"files", 0, "public", "Brannoc"};
    organisation.value.server = {"mail.example.org", 465, "reports@example.org", "Zu63$!-Hn,T8q", {}, {}};
    organisation.value.from = organisation.value.to = "reports@example.org";
    backup.value.server = {"smtp.example.com", 465, "backup@example.com", "quorvelatbinsky", {}, {}};
    backup.value.from = "backup@example.com";
    backup.value.to = "reports@example.org";
  }
  // Returns copies of the members, so changes a case makes before the send take effect.
  wb::FromSettings<ShareTarget> ReadShare() override { return share; }
  wb::FromSettings<wb::MailChannelSettings> ReadMail(MailChannel channel) override {
    return channel == MailChannel::Organisation ? organisation : backup;
  }

  wb::FromSettings<ShareTarget> share;
  wb::FromSettings<wb::MailChannelSettings> organisation, backup;
};

// The three commands by number: 0 the share, 1 the organisation mail, 2 the backup mail.
enum Channel { kShare, kOrganisation, kBackup };

class SendingTest : public ::testing::Test {
 public:  // the cases' arrangements reach the fakes
  // Every fake journals into the fixture's single journal, so a test can check the order of steps
  // across all of them.
  SendingTest() {
    share.journal = &journal;
    mail.journal = &journal;
    Select(kUnit);
    clock.date = {2026, 10, 13};
  }

  // Reopens the unit on block 1 and keeps the book's current date.
  void Select(int unit) { book.OpenAt(unit, 1, book.state().Today); }
  // Form 1 on screen with a figure typed into its first cell (empty: no figure).
  void Figure(const char* text) {
    // Clearing first leaves the typed cell as the report's only figure; an empty text leaves the
    // report empty.
    book.ClearReport();
    grid.SetText(1, 3, text);
  }
  std::filesystem::path FileOf(int unit) const { return book.UnitFile(unit); }
  std::string NameOf(int unit) const { return FileOf(unit).filename().string(); }
  bool Has(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }
  std::string Box(std::string_view text) const { return "box " + std::string(text); }
  // Clears what an earlier case left.
  void Reset() {
    journal.clear();
    boxes.shown.clear();
    // Fresh fakes come without the journal pointer, so it is set again after each replacement.
    share = testing_fakes::FakeShare();
    share.journal = &journal;
    mail = testing_fakes::FakeMailTransport();
    mail.journal = &journal;
    settings = FakeSendSettings();
    window.check = {};
  }

  // Builds a fresh sender for each call over the fixture's book, clock and fakes, which outlive
  // it.
  ReportSender Sender() {
    return ReportSender(SendServices{{book, clock, boxes, window, settings, share, mail}, ender});
  }
  void Send(int channel) {
    if (channel == kShare) {
      Sender().SendOverShare();
    } else {
      Sender().SendByMail(channel == kOrganisation ? MailChannel::Organisation : MailChannel::Backup);
    }
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book{dir.path(), grid, beeper};
  testing_fakes::FakeClock clock;
  Journal journal;
  JournalBoxes boxes{journal};
  JournalEnder ender{journal};
  FakeSendWindow window{journal};
  FakeSendSettings settings;
  testing_fakes::FakeShare share;
  testing_fakes::FakeMailTransport mail;
};

// ---- the share channel ----

TEST_F(SendingTest, AShareSendCopiesTheSavedFileAndEndsTheProgram) {
  // Any unit, the country level and the comparison slot alike.
  for (const int unit : {kUnit, kCountryLevel, kComparisonSlot}) {
    SCOPED_TRACE(unit);
    Reset();
    Select(unit);
    Figure("7");
    clock.date = {2026, 11, 30};  // no deadline
    // The send saves the report, copies the saved file's exact bytes into the share folder, shows
    // the sent box before disconnecting and then exits with -1. The book takes its date from the
    // clock.
    Sender().SendOverShare();

    ASSERT_TRUE(std::filesystem::exists(FileOf(unit)));
    EXPECT_EQ(share.folders[kFolder][NameOf(unit)], TempFolder::ReadAll(FileOf(unit)));
    // The share password from the settings reaches the connection.
    EXPECT_EQ(share.connections.at(0).second.password, "907Xombiq");
    EXPECT_EQ(book.state().Today, clock.date);
    const Journal expected = {"check", "connect public/Brannoc as Dorv", "copy " + NameOf(unit), Box(kShareSent),
                              "disconnect", "exit -1"};
    EXPECT_EQ(journal, expected);
  }
}

// Every case runs the window's check first. An empty report, a failed save in the check or a
// settings problem then refuses before connecting, while a refused login or a missing transport
// refuses after one connection attempt. Only a failed copy ends the program.
TEST_F(SendingTest, ShareRefusalsAndFailures) {
  struct Case {
    const char* what;
    const char* figure;
    std::function<void(SendingTest&)> arrange;
    std::string text;
    bool connected, ends;
  };
  const Case cases[] = {
      {"empty report", "", [](SendingTest&) {}, std::string(kEmptyReport), false, false},
      {"the check's save failed", "5", [](SendingTest& t) { t.window.check.saveFailed = true; },
       std::string(kSendFailed), false, false},
      {"settings value missing", "5",
       [](SendingTest& t) {
         t.settings.share.status = SettingsStatus::Missing;
         t.settings.share.key = "share/folder";
       },
       "Hesabat göndərilmədi: brannoc.ini faylında \"share/folder\" ayarı yoxdur.", false, false},
      {"secrets refused", "5", [](SendingTest& t) { t.settings.share.status = SettingsStatus::SecretsRefused; },
       "Hesabat göndərilmədi: brannoc.ini faylını başqa istifadəçilər də oxuya bilər, ona görə parollar oxunmadı. "
       "Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 brannoc.ini).",
       false, false},
      // The program goes on: another channel may serve.
      {"wrong password", "5", [](SendingTest& t) { t.share.connectStatus = ShareStatus::LoginRefused; },
       std::string(kShareConnectionFailed), true, false},
      // The program's SMB client could not be loaded: the reason follows the text.
      {"no SMB client", "5", [](SendingTest& t) { t.share.connectStatus = ShareStatus::NoTransport; },
       std::string(kShareConnectionFailed) + "\n\nrefused", true, false},
      // The copy was tried: the program ends as after a success.
      {"copy fails", "5", [](SendingTest& t) { t.share.failingCopies.insert(t.NameOf(kUnit)); },
       std::string(kSendFailed), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Figure(c.figure);
    c.arrange(*this);
    Sender().SendOverShare();

    // Each case shows exactly one box.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    EXPECT_TRUE(Has("check"));
    EXPECT_EQ(share.connections.size(), c.connected ? 1u : 0u);
    EXPECT_TRUE(share.folders.empty());
    EXPECT_EQ(Has("exit -1"), c.ends);
    if (c.ends) {
      // A failed copy ends the same way as a success: the failure box, then the disconnect, then
      // the exit.
      EXPECT_EQ(Journal(journal.end() - 3, journal.end()), (Journal{Box(kSendFailed), "disconnect", "exit -1"}));
    }
  }
}

// ---- restricted mode, all three channels ----

TEST_F(SendingTest, RestrictedModeRefusesAReportWithErrorsAfterTheCheck) {
  struct Case {
    bool restricted;
    std::int32_t gross;
    bool refused;
  };
  // The unrestricted case last: nothing restricts the commands again.
  const Case cases[] = {{true, 0, false}, {true, 1, true}, {true, 4, true}, {true, -1, false}, {false, 4, false}};
  for (const Case& c : cases) {
    for (const int channel : {kShare, kOrganisation, kBackup}) {
      SCOPED_TRACE(::testing::Message() << "restricted " << c.restricted << " gross " << c.gross << " channel "
                                        << channel);
      Reset();
      if (!c.restricted) book.LeaveRestrictedMode();
      window.check.GrossErrorCount = c.gross;
      window.check.Form1EMErrorCount = 5;  // no such count here: it never refuses
      Figure("2");
      Send(channel);
      const std::string_view sentText = channel == kShare ? kShareSent : kMailSent;
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(c.refused ? kGrossErrors : sentText)});
      // A send that goes through leaves exactly one item: either a copied file or a sent message.
      EXPECT_EQ(share.folders.size() + mail.sent.size(), c.refused ? 0u : 1u);
      EXPECT_TRUE(Has("check"));
    }
  }
}

// ---- the mail channels ----

TEST_F(SendingTest, MailDeadlinesRefuseAfterTheSaveAndBeforeTheCheck) {
  struct Case {
    int channel, day;
    bool refused;
  };
  const Case cases[] = {
      {kOrganisation, 28, false}, {kOrganisation, 29, true}, {kBackup, 27, false},
      {kBackup, 28, true},        {kBackup, 31, true},       {kOrganisation, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "channel " << c.channel << " day " << c.day);
    Reset();
    // Removing the file first shows that the save itself creates it, whether the send is refused
    // or not.
    std::filesystem::remove(FileOf(kUnit));
    clock.date = {2026, 10, c.day};
    Figure("8");
    Send(c.channel);
    EXPECT_TRUE(std::filesystem::exists(FileOf(kUnit)));  // saved in either case
    EXPECT_EQ(book.state().Today, clock.date);
    EXPECT_EQ(Has("check"), !c.refused);
    EXPECT_EQ(mail.sent.size(), c.refused ? 0u : 1u);
    if (c.refused) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kMailDeadline)});
    }
  }
}

// The message goes out through the channel's server, logged in as the channel's own user, to the
// same recipient for both channels. The unit's file name is both subject and attachment name, and
// the attachment is the saved bytes, BrannocImage::kBytes long. Only the backup send ends the
// program afterwards.
TEST_F(SendingTest, EachMailChannelSendsOneHighPriorityMessageWithTheFile) {
  struct Case {
    int channel;
    const char* host;
    const char* from;
    std::string_view body;
    const char* lock;
    bool ends;
  };
  const Case cases[] = {
      {kOrganisation, "mail.example.org", "reports@example.org", kOrganisationMailBody, "lock organisation", false},
      {kBackup, "smtp.example.com", "backup@example.com", kBackupMailBody, "lock backup", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    Reset();
    Figure("9");
    Send(c.channel);
    ASSERT_EQ(mail.sent.size(), 1u);
    const auto& [server, message] = mail.sent[0];
    EXPECT_EQ(server.host, c.host);
    EXPECT_EQ(server.user, c.from);
    EXPECT_EQ(message.from, c.from);
    EXPECT_EQ(message.to, "reports@example.org");
    EXPECT_EQ(message.subject, NameOf(kUnit));
    EXPECT_EQ(message.bodyText, c.body);
    ASSERT_TRUE(message.attachment.has_value());
    EXPECT_EQ(message.attachment->fileName, NameOf(kUnit));
    EXPECT_EQ(message.attachment->bytes, TempFolder::ReadAll(FileOf(kUnit)));
    EXPECT_EQ(message.attachment->bytes.size(), BrannocImage::kBytes);
    // The window is locked for the channel after the check and before the mail goes out.
    Journal expected = {"check", c.lock, "mail " + NameOf(kUnit), Box(kMailSent)};
    if (c.ends) expected.push_back("exit -1");
    EXPECT_EQ(journal, expected);
  }
}

// None of these cases ends the program or sends mail. Only the transport failure gets far enough
// to lock the window, so the lock comes after the settings are read.
TEST_F(SendingTest, MailRefusalsAndFailuresLeaveTheProgramRunning) {
  struct Case {
    const char* what;
    int channel;
    const char* figure;
    std::function<void(SendingTest&)> arrange;
    std::string text;
    bool locked;
  };
  const Case cases[] = {
      {"organisation: empty report", kOrganisation, "", [](SendingTest&) {}, std::string(kEmptyReport), false},
      {"backup: empty report", kBackup, "", [](SendingTest&) {}, std::string(kEmptyReport), false},
      {"the check's save failed", kBackup, "5", [](SendingTest& t) { t.window.check.saveFailed = true; },
       std::string(kSendFailed), false},
      {"password may not be read", kBackup, "5",
       [](SendingTest& t) { t.settings.backup.status = SettingsStatus::SecretsRefused; },
       kSecretsRefused, false},
      // The transport's error as it gives it; the lock stays.
      {"transport fails", kBackup, "5", [](SendingTest& t) { t.mail.failure = "Login denied (535)"; },
       "Login denied (535)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Figure(c.figure);
    c.arrange(*this);
    Send(c.channel);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    // Either lock entry counts, whichever channel the case uses.
    EXPECT_EQ(Has("lock organisation") || Has("lock backup"), c.locked);
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_FALSE(Has("exit -1"));
  }
}

// These days agree with the refusals in the deadline cases above.
TEST(SendingRules, MailDeadlineDays) {
  EXPECT_EQ(kMailDeadlineDays.Of(MailChannel::Organisation), 29);
  EXPECT_EQ(kMailDeadlineDays.Of(MailChannel::Backup), 28);
}

}  // namespace
}  // namespace brannoc
