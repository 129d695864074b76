// The three sending commands' steps over fakes of the window, the settings, the
// share and the mail transport, with a real report book in a temporary folder.
#include "statistics/model/sending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "statistics/model/machine_stamp.h"
#include "statistics/model/period.h"
#include "statistics/model/send_texts.h"
#include "statistics/model/units.h"
#include "testing/fake_net.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;
using wb::MailChannel;
using wb::SettingsStatus;
using wb::ShareStatus;

using Journal = std::vector<std::string>;

// The unit the fixture selects at construction and most cases send as; in the first test it sends
// to the units folder, because only units 70 to 82 go to the capital folder.
constexpr int kUnit = 69;

// The refusal of a settings file that others may read.
const char* const kSecretsRefused =
    "Hesabat göndərilmədi: tervalo.ini faylını başqa istifadəçilər də oxuya bilər, ona görə parollar oxunmadı. Faylı yalnız sahibinin oxuya biləcəyi edin (chmod 600 tervalo.ini).";

// Message boxes that also write what they show into the journal.
class JournalBoxes : public testing_fakes::FakeMessageBoxes {
 public:
  explicit JournalBoxes(Journal& journal) : journal_(journal) {}
  // Records "box " plus the text before the base fake answers, so a box's place among the window,
  // share and mail steps can be compared; Box() builds the same string for expectations.
  wb::MessageAnswer Show(std::string_view text, std::string_view caption, wb::MessageButtons buttons) override {
    journal_.push_back("box " + std::string(text));
    return FakeMessageBoxes::Show(text, caption, buttons);
  }

 private:
  Journal& journal_;
};

// Each override appends one fixed journal entry. RunCheck returns whatever the case stored in
// check, and WriteStamp writes real stamp cells into the image it was given.
class FakeSendWindow : public SendWindow {
 public:
  FakeSendWindow(Journal& journal, TervaloImage& image) : journal_(journal), image_(image) {}
  CheckResult RunCheck() override {
    journal_.push_back("check");
    return check;
  }
  // The image is the book's working image, so a later save carries the version, date and time into
  // the unit's file. With the fixture's clock, the first test reads day 13 and hour 9 back.
  void WriteStamp(const wb::Date& date, const wb::TimeOfDay& time) override {
    journal_.push_back("stamp");
    MachineStamp stamp(image_);
    stamp.WriteVersion();
    stamp.WriteDate(date);
    stamp.WriteTime(time);
  }
  void PrintForma1EM() override { journal_.push_back("print"); }
  void LockForMail(MailChannel channel) override {
    journal_.push_back(channel == MailChannel::Organisation ? "lock organisation" : "lock backup");
  }
  void ShowErrorWindow() override { journal_.push_back("show error window"); }
  void FocusErrorWindow() override { journal_.push_back("focus error window"); }

  // The result RunCheck hands back; the restricted-mode test fills it as {false, gross, form1EM},
  // and cases reset it with {} between runs.
  CheckResult check;

 private:
  Journal& journal_;
  TervaloImage& image_;
};

// Settings that are valid by default; cases overwrite a member's status, or status and key, to
// make the sender refuse.
class FakeSendSettings : public SendSettingsSource {
 public:
  FakeSendSettings() {
    // The user here is the one the share test expects on each connection. The last two parts of
    // each folder entry form the share.folders key the tests look up, as in "public/Rodaroza".
    share.value.account = {"", "Dorv", "907Xombiq"};
    share.value.capitalFolder = {"files", 0, "public", "Orvest tervalo"};
    share.value.unitsFolder = {"files", 0, "public", "Rodaroza"};
    share.value.forwardFolder = {"files", 0, "public", "Orvest yoxlanilimish tervalo"};
    // Both servers use port 465 and log in as their own from address. Backup sends to the
    // organisation's mailbox, so every message test expects the same recipient.
    organisation.value.server = {"mail.example.org", 465, "reports@example.org", "Zu63$!-Hn,T8q", {}, {}};
    organisation.value.from = organisation.value.to = "reports@example.org";
    backup.value.server = {"smtp.example.com", 465, "backup@example.com", "hWd7RqnZ4bTy9LmcXePa", {}, {}};
    backup.value.from = "backup@example.com";
    backup.value.to = "reports@example.org";
  }
  wb::FromSettings<ShareTargets> ReadShare() override { return share; }
  // Any channel other than Organisation gets the backup settings.
  wb::FromSettings<wb::MailChannelSettings> ReadMail(MailChannel channel) override {
    return channel == MailChannel::Organisation ? organisation : backup;
  }

  wb::FromSettings<ShareTargets> share;
  wb::FromSettings<wb::MailChannelSettings> organisation, backup;
};

// Members are built in declaration order: dir, grid and beeper before book, which uses them;
// journal before boxes; book before window, which binds to the book's working image. Reordering
// them would hand uninitialised objects to those constructors.
class SendingTest : public ::testing::Test {
 public:  // the cases' arrangements reach the fakes
  // Share and mail fakes write into the same journal as the window and boxes, so one vector holds
  // the whole order of a send. Period runs before Select so the unit opens with October's Today.
  SendingTest() {
    share.journal = &journal;
    mail.journal = &journal;
    Period(10);
    Select(kUnit);
    clock.date = {2026, 10, 13};
    clock.time = {9, 30, 0};
  }

  // The report period the program started with.
  void Period(int month) { book.TakeTodayFrom(testing_fakes::FakeClock({2026, month, 3})); }
  // Reopens the book at that unit, keeping the table on screen and the Today already set.
  void Select(int unit) { book.OpenAt(unit, book.state().CurrentTable, book.state().Today); }
  // Table 1 on screen with a figure typed into its first cell (empty: no figure).
  void Figure(const char* text) {
    // Clearing first drops any figure from an earlier case. Grid row 3 is the first row under the
    // three header rows, so (1, 3) is table 1's first data cell. An empty text leaves the report
    // empty, which the "empty report" refusals need.
    book.ClearReport();
    book.ChooseTable(1);
    book.GridHoldsChosenTable();
    grid.SetText(1, 3, text);
  }
  std::filesystem::path FileOf(int unit) const { return book.UnitFile(unit); }
  std::string NameOf(int unit) const { return FileOf(unit).filename().string(); }
  // A file of the wrong size gives -12345, so a failed save makes expectations fail instead of
  // reading past the bytes. Otherwise the 8 bytes at 8 × Index are copied into a double in the
  // machine's byte order.
  double CellInFile(int unit, int t, int c, int r) const {
    const std::string bytes = TempFolder::ReadAll(FileOf(unit));
    if (bytes.size() != TervaloImage::kBytes) return -12345;
    double v;
    std::memcpy(&v, bytes.data() + 8 * TervaloImage::Index(t, c, r), 8);
    return v;
  }
  // A fresh image with only cell (1, 1, 1) set, saved as that unit's file. A failed ASSERT here
  // ends only this helper, not the calling test.
  void WriteReport(int unit, double value) const {
    auto image = std::make_unique<TervaloImage>();
    image->at(1, 1, 1) = value;
    ASSERT_TRUE(image->WriteFile(FileOf(unit)));
  }
  bool Has(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }
  std::string Box(std::string_view text) const { return "box " + std::string(text); }

  // Each call builds a new sender over references to the fixture's fakes, the book and the log.
  ReportSender Sender() {
    return ReportSender(SendServices{{book, clock, boxes, window, settings, share, mail}, log});
  }

  TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book{dir.path(), grid, beeper, wb::NumberFormat{'.'}};
  wb::ErrorLog log;
  testing_fakes::FakeClock clock;
  Journal journal;
  JournalBoxes boxes{journal};
  FakeSendWindow window{journal, book.images().WorkingImage};
  FakeSendSettings settings;
  testing_fakes::FakeShare share;
  testing_fakes::FakeMailTransport mail;
};

// ---- the share channel ----

TEST_F(SendingTest, ShareSendCopiesTheStampedFileIntoTheUnitsFolder) {
  struct Case {
    int unit;
    const char* folder;
  };
  // Units 70 and 82 lie inside the 70 to 82 capital range and go to the capital folder. 69, 83 and
  // 4 go to the units folder.
  const Case cases[] = {
      {69, "public/Rodaroza"},       {70, "public/Orvest tervalo"}, {82, "public/Orvest tervalo"},
      {83, "public/Rodaroza"},       {4, "public/Rodaroza"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Journal, folders and connections are reset per case, so at(0) is this send's connection and
    // the folder holds only this unit's file.
    journal.clear();
    share.folders.clear();
    Select(c.unit);
    Figure("7");
    Sender().SendOverShare();

    ASSERT_TRUE(std::filesystem::exists(FileOf(c.unit)));
    EXPECT_EQ(share.folders[c.folder][NameOf(c.unit)], TempFolder::ReadAll(FileOf(c.unit)));
    EXPECT_EQ(share.connections.at(0).second.user, "Dorv");
    EXPECT_EQ(share.connections.at(0).second.password, "907Xombiq");
    // The stamp of this send is in the saved file: version, date and time.
    EXPECT_EQ(CellInFile(c.unit, kStampTable, 1, 1), 100);
    EXPECT_EQ(CellInFile(c.unit, kStampTable, 1, 4), 13);
    EXPECT_EQ(CellInFile(c.unit, kStampTable, 1, 5), 9);
    EXPECT_EQ(CellInFile(c.unit, 1, 1, 1), 7);
    share.connections.clear();
  }
  // The whole order of a send of a unit other than the capital-city office.
  const Journal expected = {"stamp",       "disconnect",       "check", "connect public/Rodaroza as Dorv",
                            "copy " + NameOf(83), Box(kShareSent), "disconnect", "print"};
  // The stamp comes before the check, and a disconnect runs before connecting. The print comes
  // last because the October period prints.
  Select(83);
  journal.clear();
  Sender().SendOverShare();
  EXPECT_EQ(journal, expected);
}

TEST_F(SendingTest, TheCapitalCityOfficeForwardsItsUnitsFilesNumbered) {
  // The three skipped units have no file, so the thirteen-unit range leaves ten files to forward.
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit)
    if (unit != 71 && unit != 75 && unit != 82) WriteReport(unit, unit);
  Select(kCapitalCityOffice);
  Figure("4");
  Sender().SendOverShare();

  // Ten of the thirteen files, byte for byte, in the forwarding folder.
  const auto& forwarded = share.folders["public/Orvest yoxlanilimish tervalo"];
  EXPECT_EQ(forwarded.size(), 10u);
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) {
    const bool present = unit != 71 && unit != 75 && unit != 82;
    EXPECT_EQ(forwarded.count(NameOf(unit)), present ? 1u : 0u) << unit;
    if (present) {
      EXPECT_EQ(forwarded.at(NameOf(unit)), TempFolder::ReadAll(FileOf(unit)));
    }
  }
  // The error window, cleared, lists them numbered 1 to 10.
  std::vector<std::string> lines;
  // The log opens with two blank lines, the heading and a blank line. Then comes a counter and a
  // unit name for each forwarded file.
  for (const auto& line : log.Lines()) lines.push_back(line.text);
  std::vector<std::string> expected = {" ", " ", std::string(kForwardingHeading), " "};
  int n = 0;
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) {
    if (unit == 71 || unit == 75 || unit == 82) continue;
    expected.push_back(std::to_string(++n));
    expected.push_back(std::string(UnitList[static_cast<std::size_t>(unit)].name));
  }
  EXPECT_EQ(lines, expected);

  // The forwarding runs between the office's own copy and the success text.
  const auto at = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry) - journal.begin(); };
  EXPECT_LT(at("copy " + NameOf(kCapitalCityOffice)), at("show error window"));
  EXPECT_LT(at("show error window"), at("connect public/Orvest yoxlanilimish tervalo as Dorv"));
  EXPECT_LT(at("focus error window"), at(Box(kShareSent)));
  EXPECT_EQ(journal.back(), "print");
}

TEST_F(SendingTest, AFailedForwardingConnectionShowsEveryNameAndTheSendStillSucceeds) {
  // Every unit in the range has a file, so after the refused forwarding login one box names each
  // file, followed by the success box.
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) WriteReport(unit, 1);
  share.refusals["public/Orvest yoxlanilimish tervalo"] = ShareStatus::LoginRefused;
  Select(kCapitalCityOffice);
  Figure("4");
  Sender().SendOverShare();

  std::vector<std::string> expected;
  for (int unit = kCapitalApparatus; unit <= kLastCapitalDistrict; ++unit) expected.push_back(NameOf(unit));
  expected.push_back(std::string(kShareSent));
  EXPECT_EQ(boxes.Texts(), expected);
  EXPECT_EQ(share.folders.count("public/Orvest yoxlanilimish tervalo"), 0u);
  // The office's own file still reaches the units folder, and printing still runs.
  EXPECT_EQ(share.folders["public/Rodaroza"].size(), 1u);
  EXPECT_TRUE(Has("print"));
}

TEST_F(SendingTest, ShareRefusals) {
  struct Case {
    const char* what;
    const char* figure;
    std::function<void(SendingTest&)> arrange;
    std::string text;
    // stamped covers stamp, check and the saved file together. connected means exactly one
    // connection was tried.
    bool stamped, connected;
  };
  const Case cases[] = {
      {"empty report", "", [](SendingTest&) {}, std::string(kShareEmptyReport), false, false},
      {"the check's save failed", "5", [](SendingTest& t) { t.window.check.saveFailed = true; },
       std::string(kSendFailed), true, false},
      {"settings value missing", "5",
       [](SendingTest& t) {
         // A missing value names its key in the refusal text, as the expected string shows.
         t.settings.share.status = SettingsStatus::Missing;
         t.settings.share.key = "share/server";
       },
       "Hesabat göndərilmədi: tervalo.ini faylında \"share/server\" ayarı yoxdur.", true, false},
      {"secrets refused", "5", [](SendingTest& t) { t.settings.share.status = SettingsStatus::SecretsRefused; },
       kSecretsRefused, true, false},
      {"wrong password", "5", [](SendingTest& t) { t.share.connectStatus = ShareStatus::LoginRefused; },
       std::string(kShareConnectionFailed), true, true},
      {"server unreachable", "5", [](SendingTest& t) { t.share.connectStatus = ShareStatus::Unreachable; },
       std::string(kShareConnectionFailed), true, true},
      // The program's SMB client could not be loaded: the reason follows the text.
      {"no SMB client", "5", [](SendingTest& t) { t.share.connectStatus = ShareStatus::NoTransport; },
       std::string(kShareConnectionFailed) + "\n\nrefused", true, true},
      {"copy fails", "5", [](SendingTest& t) { t.share.failingCopies.insert(t.NameOf(kCapitalCityOffice)); },
       std::string(kSendFailed), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    boxes.shown.clear();
    // Fresh fakes drop the previous case's refusals. The new share has no journal until it is
    // reattached.
    share = testing_fakes::FakeShare();
    share.journal = &journal;
    settings = FakeSendSettings();
    window.check = {};
    // Removing the office file lets exists() show whether this case saved.
    std::filesystem::remove(FileOf(kCapitalCityOffice));
    Select(kCapitalCityOffice);  // a copy that fails passes over the forwarding too
    Figure(c.figure);
    c.arrange(*this);
    Sender().SendOverShare();

    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(Has("stamp"), c.stamped);
    EXPECT_EQ(Has("check"), c.stamped);
    EXPECT_EQ(std::filesystem::exists(FileOf(kCapitalCityOffice)), c.stamped);
    EXPECT_EQ(share.connections.size(), c.connected ? 1u : 0u);
    EXPECT_TRUE(share.folders.empty());
    EXPECT_FALSE(Has("print"));
    EXPECT_FALSE(Has("show error window"));
    // A failed copy drops the connection; a refused connection has nothing to drop.
    if (c.connected) {
      // A failed copy shows its box and then disconnects. A refused connection ends with the box.
      EXPECT_EQ(journal.back(), c.text == kSendFailed ? "disconnect" : Box(c.text));
    }
  }
}

TEST_F(SendingTest, JanuaryPrintsNothingAndJulyPrints) {
  struct Case {
    int period;
    wb::Date date;
    bool prints;
  };
  // The report period decides, not the date of the send.
  const Case cases[] = {
      {1, {2026, 1, 5}, false}, {1, {2026, 2, 1}, false}, {7, {2026, 7, 5}, true}, {12, {2027, 1, 2}, true}};
  for (const auto& [period, date, prints] : cases) {
    SCOPED_TRACE(::testing::Message() << period << " " << date.month);
    // Period runs before Figure, and Figure clears the report of the previous case.
    Period(period);
    clock.date = date;
    Figure("3");
    journal.clear();
    Sender().SendOverShare();
    EXPECT_TRUE(Has(Box(kShareSent)));
    EXPECT_EQ(Has("print"), prints);
    for (const MailChannel channel : {MailChannel::Organisation, MailChannel::Backup}) {
      journal.clear();
      Sender().SendByMail(channel);
      ASSERT_FALSE(journal.empty());
      EXPECT_EQ(journal.back() == "print", prints);
    }
  }
}

TEST_F(SendingTest, TheFileNameKeepsTheReportPeriodWhileTheStampAndDeadlineReadTheNewDate) {
  // Started in October (the September report); the send runs on 2 November.
  Period(10);
  clock.date = {2026, 11, 2};
  clock.time = {17, 45, 0};
  Figure("6");
  Sender().SendOverShare();
  // The name comes from the unit's key and the October period suffix, not from November's date.
  const std::string name = DataFileName(UnitList[kUnit].key, CurrentPeriodSuffix(10));
  EXPECT_EQ(share.folders["public/Rodaroza"].count(name), 1u);
  // Row 4 of the stamp table holds day 2 and month 11, and row 5 holds hour 17 and minute 45, all
  // from the clock.
  EXPECT_EQ(CellInFile(kUnit, kStampTable, 1, 4), 2);
  EXPECT_EQ(CellInFile(kUnit, kStampTable, 2, 4), 11);
  EXPECT_EQ(CellInFile(kUnit, kStampTable, 1, 5), 17);
  EXPECT_EQ(CellInFile(kUnit, kStampTable, 2, 5), 45);
  EXPECT_EQ(book.state().Today, (wb::Date{2026, 10, 3}));

  // Day 2 is inside the organisation deadline, so the mail goes out with the file name as its
  // subject.
  Sender().SendByMail(MailChannel::Organisation);
  ASSERT_EQ(mail.sent.size(), 1u);
  EXPECT_EQ(mail.sent[0].second.subject, name);
}

// ---- restricted mode, all three channels ----

TEST_F(SendingTest, RestrictedModeRefusesReportsWithErrorsFormaOneEmFirst) {
  struct Case {
    bool restricted;
    std::int32_t gross, form1EM;
    bool refusedForForm1EM, refusedForGross;
  };
  // Form 1EM errors refuse first, even with gross errors too (4, 2). Gross errors alone refuse. A
  // gross count of -1 passes. LeaveRestrictedMode is never undone, so the unrestricted case must
  // come last.
  const Case cases[] = {
      {true, 0, 0, false, false}, {true, 3, 0, false, true}, {true, 0, 1, true, false}, {true, 4, 2, true, false},
      {true, -1, 0, false, false},
      {false, 4, 2, false, false},  // last: nothing restricts the commands again
  };
  for (const Case& c : cases) {
    for (const int channel : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << "restricted " << c.restricted << " gross " << c.gross << " 1EM "
                                        << c.form1EM << " channel " << channel);
      journal.clear();
      boxes.shown.clear();
      share.folders.clear();
      mail.sent.clear();
      if (!c.restricted) book.LeaveRestrictedMode();
      window.check = {false, c.gross, c.form1EM};
      Figure("2");
      // The share has its own refusal texts, and the organisation channel its own success text.
      // Backup uses the share's success text.
      std::string_view form1EMText = kMailForma1EMErrors, grossText = kMailGrossErrors, sentText = kShareSent;
      if (channel == 0) {
        Sender().SendOverShare();
        form1EMText = kShareForma1EMErrors;
        grossText = kShareGrossErrors;
      } else {
        Sender().SendByMail(channel == 1 ? MailChannel::Organisation : MailChannel::Backup);
        if (channel == 1) sentText = kOrganisationMailSent;
      }
      const std::string_view expected =
          c.refusedForForm1EM ? form1EMText : c.refusedForGross ? grossText : sentText;
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(expected)});
      const bool sent = !c.refusedForForm1EM && !c.refusedForGross;
      // A send that passes leaves exactly one delivery, either a folder or a mail, across the two
      // fakes.
      EXPECT_EQ(share.folders.size() + mail.sent.size(), sent ? 1u : 0u);
      EXPECT_EQ(Has("print"), sent);
    }
  }
}

// ---- the mail channels ----

TEST_F(SendingTest, MailDeadlinesRefuseAfterTheSaveAndBeforeTheCheck) {
  struct Case {
    MailChannel channel;
    int day;
    bool refused;
  };
  // Backup refuses from day 15 and the organisation from day 20, matching kMailDeadlineDays. Day
  // 31 is still refused and day 1 is not.
  const Case cases[] = {
      {MailChannel::Backup, 14, false},       {MailChannel::Backup, 15, true},
      {MailChannel::Organisation, 19, false}, {MailChannel::Organisation, 20, true},
      {MailChannel::Organisation, 31, true},  {MailChannel::Backup, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.channel == MailChannel::Backup ? "backup " : "organisation ") << c.day);
    journal.clear();
    boxes.shown.clear();
    mail.sent.clear();
    // Removing the file lets the next expectation show that the save ran before the deadline
    // refused.
    std::filesystem::remove(FileOf(kUnit));
    clock.date = {2026, 10, c.day};
    Figure("8");
    Sender().SendByMail(c.channel);
    EXPECT_TRUE(std::filesystem::exists(FileOf(kUnit)));  // saved in either case
    EXPECT_EQ(Has("check"), !c.refused);
    EXPECT_EQ(mail.sent.size(), c.refused ? 0u : 1u);
    if (c.refused) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(
                                   c.channel == MailChannel::Backup ? kBackupMailDeadline : kOrganisationMailDeadline)});
    }
  }
}

TEST_F(SendingTest, EachMailChannelSendsOneHighPriorityMessageWithTheFile) {
  struct Case {
    MailChannel channel;
    const char* host;
    const char* from;
    std::string_view body, sentText;
    const char* lock;
  };
  const Case cases[] = {
      {MailChannel::Organisation, "mail.example.org", "reports@example.org", kOrganisationMailBody,
       kOrganisationMailSent, "lock organisation"},
      {MailChannel::Backup, "smtp.example.com", "backup@example.com", kBackupMailBody, kShareSent, "lock backup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    journal.clear();
    mail.sent.clear();
    Figure("9");
    Sender().SendByMail(c.channel);
    // Each send gives one message whose subject and attachment name are the file name. The
    // attachment is the saved file, whole image size.
    ASSERT_EQ(mail.sent.size(), 1u);
    const auto& [server, message] = mail.sent[0];
    EXPECT_EQ(server.host, c.host);
    EXPECT_EQ(server.port, 465);
    EXPECT_EQ(server.user, c.from);
    EXPECT_EQ(message.from, c.from);
    EXPECT_EQ(message.to, "reports@example.org");
    EXPECT_EQ(message.subject, NameOf(kUnit));
    EXPECT_EQ(message.bodyText, c.body);
    ASSERT_TRUE(message.attachment.has_value());
    EXPECT_EQ(message.attachment->fileName, NameOf(kUnit));
    EXPECT_EQ(message.attachment->bytes, TempFolder::ReadAll(FileOf(kUnit)));
    EXPECT_EQ(message.attachment->bytes.size(), TervaloImage::kBytes);
    // The expected order has no stamp or disconnect entries: check, lock, mail, box, print.
    const Journal expected = {"check", c.lock, "mail " + NameOf(kUnit), Box(c.sentText), "print"};
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(SendingTest, MailRefusalsAndFailures) {
  struct Case {
    const char* what;
    MailChannel channel;
    const char* figure;
    std::function<void(SendingTest&)> arrange;
    std::string text;
    bool locked;
  };
  const Case cases[] = {
      {"organisation: empty report", MailChannel::Organisation, "", [](SendingTest&) {},
       std::string(kOrganisationMailEmptyReport), false},
      {"backup: empty report", MailChannel::Backup, "", [](SendingTest&) {}, std::string(kShareEmptyReport), false},
      {"the check's save failed", MailChannel::Organisation, "5",
       [](SendingTest& t) { t.window.check.saveFailed = true; }, std::string(kSendFailed), false},
      {"password may not be read", MailChannel::Backup, "5",
       [](SendingTest& t) { t.settings.backup.status = SettingsStatus::SecretsRefused; },
       kSecretsRefused, false},
      {"mailbox missing", MailChannel::Organisation, "5",
       [](SendingTest& t) {
         t.settings.organisation.status = SettingsStatus::Missing;
         t.settings.organisation.key = "mail/report_mailbox";
       },
       "Hesabat göndərilmədi: tervalo.ini faylında \"mail/report_mailbox\" ayarı yoxdur.", false},
      // The transport's error as it gives it; the lock stays, nothing is printed.
      {"transport fails", MailChannel::Backup, "5",
       [](SendingTest& t) { t.mail.failure = "Login denied (535)"; }, "Login denied (535)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    boxes.shown.clear();
    // A fresh transport clears the previous failure and sent list, and it needs the journal
    // reattached.
    mail = testing_fakes::FakeMailTransport();
    mail.journal = &journal;
    settings = FakeSendSettings();
    window.check = {};
    Figure(c.figure);
    c.arrange(*this);
    Sender().SendByMail(c.channel);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    // Only a transport failure locks: a lock is recorded only after the settings have been read
    // and the check has passed.
    EXPECT_EQ(Has("lock organisation") || Has("lock backup"), c.locked);
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_FALSE(Has("print"));
  }

  // A retry after the failure carries the file once.
  mail.failure.clear();
  boxes.shown.clear();
  // The report still holds the last case's figure 5. Backup's success box is the share's text.
  Sender().SendByMail(MailChannel::Backup);
  ASSERT_EQ(mail.sent.size(), 1u);
  EXPECT_EQ(mail.sent[0].second.attachment->bytes, TempFolder::ReadAll(FileOf(kUnit)));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(kShareSent)});
}

TEST(SendingRules, FoldersAndDeadlines) {
  // Exactly units 70 to 82 send to the capital folder; every other unit sends to the units folder.
  for (int unit = 0; unit < kUnitCount; ++unit) EXPECT_EQ(SendsToCapitalFolder(unit), unit >= 70 && unit <= 82) << unit;
  EXPECT_EQ(kMailDeadlineDays.Of(MailChannel::Organisation), 20);
  EXPECT_EQ(kMailDeadlineDays.Of(MailChannel::Backup), 15);
}

}  // namespace
}  // namespace tervalo
