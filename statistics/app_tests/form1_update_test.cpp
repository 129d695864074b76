// The update check of the main window: run by the first activation, the window
// locked while a new build downloads, unlocked with the message when none is put in
// place, and the restart after one is. The requests run under the freeze guard: the
// window's thread runs meanwhile, shows the bytes so far and takes no input.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "statistics/app/form1.h"
#include "statistics/app/form1_update.h"
#include "statistics/app_tests/window_test.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/peers.h"
#include "testing/temp_folder.h"
#include "testing/update_fakes.h"
#include "workbench/gui/program_start.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/system/folder_lock.h"

namespace tervalo {
namespace {

using testing_fakes::TempFolder;

const std::string kUrl = "https://updates.example.org/project1.rar";
const char* const kLockedItems[] = {"Hesabatnavtomatikgndrilmsi1", "N1EM1", "N2E1", "N1E1", "P1",
                                    "N1EMformasnapet1", "Programhagginda1", "Yoxlama1"};

class ScriptedHttp : public wb::HttpTransport {
 public:
  std::int64_t announced = 4500;
  std::map<std::string, std::string> bodies;
  bool failDownload = false;
  // The HEAD waits this long before it answers, and the download as long half-way.
  std::chrono::milliseconds stall{0};
  std::atomic<bool> stalling{false};
  std::atomic<int> stalls{0};  // begun so far
  std::function<void()> duringDownload;  // runs on the transfer's thread
  std::function<void()> duringHead;      // runs on the transfer's thread
  bool headTimesOut = false;             // the HEAD has no answer within its limit
  std::chrono::milliseconds headLimit{0};
  std::vector<std::string> requests;

  wb::HeadResult Head(const std::string& url, const wb::TransferLimits& limits) override {
    requests.push_back("HEAD " + url);
    headLimit = limits.totalTimeout;
    if (duringHead) duringHead();
    Stall();
    if (headTimesOut)
      return {false, -1, "Timeout was reached: Operation timed out after 10000 milliseconds with 0 bytes received",
              false, true};
    return {true, announced, {}};
  }
  void Stall() {
    ++stalls;
    stalling = true;
    std::this_thread::sleep_for(stall);
    stalling = false;
  }
  wb::GetResult Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress& progress,
                    const wb::TransferLimits&) override {
    requests.push_back("GET " + url);
    const std::string body = bodies[url];
    if (progress.begin) progress.begin(static_cast<std::int64_t>(body.size()));
    const std::size_t half = body.size() / 2;
    sink(std::string_view(body).substr(0, half));
    if (progress.work) progress.work(static_cast<std::int64_t>(half));
    if (duringDownload && url == kUrl) duringDownload();
    if (url == kUrl) Stall();
    if (failDownload) return {false, static_cast<std::int64_t>(half), "Operation timed out"};
    sink(std::string_view(body).substr(half));
    if (progress.work) progress.work(static_cast<std::int64_t>(body.size()));
    return {true, static_cast<std::int64_t>(body.size()), {}};
  }
};

class Form1UpdateTest : public WindowTest, public testing_fakes::UpdateFakes {
 protected:
  Form1UpdateTest() {
    clock.date = {2026, 10, 13};
    TempFolder::WriteAll(dir / "tervalo", running);
    TempFolder::WriteAll(dir / "tervalo.ini", "[update]\nurl = " + kUrl + "\npublic_key = update_public.pem\n");
    http.bodies[kUrl] = std::string(4500, 'n');
    http.bodies[kUrl + ".sig"] = "good";
  }

  TForm1& Start() {
    return WindowTest::Start(Until::Shown, [this](TForm1& f) {
      EXPECT_NE(f.findChild<QWidget*>("Panel2"), nullptr) << "the constructor must call WireUpdate()";
      PutInPlace(f.updating(), http);
    });
  }
  // Whether the commands, the grid and the selector are all enabled (true) or all
  // disabled (false); nothing otherwise.
  std::optional<bool> Commands() const {
    std::vector<bool> states;
    for (const char* item : kLockedItems) states.push_back(form->MainMenu1->IsEnabled(item));
    states.push_back(form->AdvStringGrid1->IsEnabled());
    states.push_back(form->ComboBox1->isEnabled());
    if (std::all_of(states.begin(), states.end(), [](bool s) { return s; })) return true;
    if (std::none_of(states.begin(), states.end(), [](bool s) { return s; })) return false;
    return std::nullopt;
  }

  const std::string running = std::string(9000, 'r');
  ScriptedHttp http;
};

TEST_F(Form1UpdateTest, TheFirstActivationInstallsASignedBuildAndRestarts) {
  Start();
  std::optional<bool> commandsDuringDownload;
  bool panelShown = false;
  int barMaximum = -1, barValue = -1;
  QString barName;
  QSize captionSize, captionNeeds;
  http.duringDownload = [&] {
    // Seen from the window's thread, which runs while the download blocks.
    QMetaObject::invokeMethod(
        form.get(),
        [&] {
          commandsDuringDownload = Commands();
          panelShown = form->updating().Panel2->isVisible();
          barMaximum = form->updating().ProgressBar1->maximum();
          barValue = form->updating().ProgressBar1->value();
          barName = testing_fakes::ProgressBarName(form->updating().ProgressBar1);
          captionSize = form->updating().Label11->size();
          captionNeeds = form->updating().Label11->sizeHint();
        },
        Qt::BlockingQueuedConnection);
  };
  form->AdvStringGrid1->SetEnabled(true);  // as after a unit switch
  ASSERT_EQ(Commands(), std::optional<bool>(true));

  Activate();
  Activate();

  EXPECT_EQ(form->ActivationCount, 1);
  EXPECT_EQ(http.requests, (std::vector<std::string>{"HEAD " + kUrl, "GET " + kUrl, "GET " + kUrl + ".sig"}));
  EXPECT_EQ(commandsDuringDownload, std::optional<bool>(false));
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(captionSize, captionNeeds);  // the caption is whole
  EXPECT_EQ(barMaximum, 4500);
  EXPECT_EQ(barValue, 2250);
  EXPECT_EQ(barName, "Proqramın yeni versiyası yüklənir");  // as a screen reader names the bar
  EXPECT_EQ(started, std::vector<std::filesystem::path>{dir / "tervalo"});
  EXPECT_EQ(terminated, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(ender.codes.empty());  // the program ends through its message loop, not the exit
  EXPECT_EQ(TempFolder::ReadAll(dir / "tervalo"), std::string(4500, 'n'));
  EXPECT_EQ(TempFolder::ReadAll(dir / "old.bak"), running);
}

TEST_F(Form1UpdateTest, AtTheRestartTheOldCopyLetsGoOfTheFolderBeforeItStartsTheNewBuild) {
  // Whether another copy started on the folder finds it free, asked as the new build
  // starts, and once the update has ended.
  using State = wb::FolderLock::State;
  const auto anotherCopy = [this] { return wb::FolderLock(dir.path(), wb::gui::FolderLockFileName("tervalo")).state(); };
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "the new build starts" : "the new build does not start");
    boxes.shown.clear();
    TempFolder::WriteAll(dir / "tervalo", running);
    std::optional<State> atStart, afterwards;
    wb::gui::RunAloneOnFolder(dir.path(), "tervalo", boxes, [&] {
      Start();
      form->updating().startProgram = [&](const std::filesystem::path&) {
        atStart = anotherCopy();
        return starts;
      };
      EXPECT_EQ(anotherCopy(), State::Taken);
      Activate();
      afterwards = anotherCopy();
      return 0;
    });
    EXPECT_EQ(atStart, std::optional<State>(State::Held));
    // A copy that goes on with the folder holds it again.
    EXPECT_EQ(afterwards, std::optional<State>(starts ? State::Held : State::Taken));
    EXPECT_EQ(TempFolder::ReadAll(dir / "tervalo"), std::string(4500, 'n'));
  }
}

// A progress bar is shown to assistive technology only while it is drawn: none at start,
// the download's while a new build downloads.
TEST_F(Form1UpdateTest, OnlyADrawnProgressBarIsShownToAssistiveTechnology) {
  TForm1& f = Start();
  EXPECT_EQ(testing_fakes::ProgressBarsShowing(&f), std::vector<QString>{});
  std::vector<QString> duringDownload;
  http.duringDownload = testing_fakes::ProgressBarsShowingThen(f, duringDownload);
  Activate();
  EXPECT_EQ(duringDownload, std::vector<QString>{"Proqramın yeni versiyası yüklənir"});
}

TEST_F(Form1UpdateTest, ADownloadNotPutInPlaceUnlocksEverythingWithTheMessage) {
  struct Case {
    const char* what;
    wb::Date date;
    std::int64_t announced;
    bool failDownload;
    std::string signature;
    std::vector<std::string> messages;
  };
  const std::string goOn(kUpdateGoOn);
  const std::vector<Case> cases = {
      // In July start-up disabled the print item; the unlock enables it again.
      {"no length announced, in July", {2026, 7, 13}, -1, false, "good", {goOn}},
      {"the download fails", {2026, 10, 13}, 4500, true, "good", {goOn, "Operation timed out"}},
      {"the signature does not hold", {2026, 10, 13}, 4500, false, "forged",
       {goOn, "Yeniləmə rədd edildi: imza fayla uyğun gəlmir"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock.date = c.date;
    boxes.shown.clear();
    http.requests.clear();
    http.announced = c.announced;
    http.failDownload = c.failDownload;
    http.bodies[kUrl + ".sig"] = c.signature;
    Start();
    Activate();

    EXPECT_EQ(boxes.Texts(), c.messages);
    EXPECT_FALSE(form->updating().Panel2->isVisible());
    EXPECT_EQ(Commands(), std::optional<bool>(true));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(TempFolder::ReadAll(dir / "tervalo"), running);
  }
}

TEST_F(Form1UpdateTest, NoCheckWithoutAnUpdateAddressOrWhenTheSizesAgree) {
  std::filesystem::remove(dir / "tervalo.ini");
  Start();
  Activate();
  EXPECT_TRUE(http.requests.empty());
  EXPECT_EQ(form->ActivationCount, 1);

  TempFolder::WriteAll(dir / "tervalo.ini", "[update]\nurl = " + kUrl + "\npublic_key = update_public.pem\n");
  http.announced = 9000;
  Start();
  Activate();
  EXPECT_EQ(http.requests, std::vector<std::string>{"HEAD " + kUrl});
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(form->updating().Panel2->isVisible());
  EXPECT_TRUE(form->MainMenu1->IsEnabled("Yoxlama1"));
}

TEST_F(Form1UpdateTest, KeysTypedWhileTheSizeRequestRunsReachTheGridAfterwardsUnlessANewBuildIsFetched) {
  struct Case {
    const char* what;
    std::int64_t announced;
    bool headTimesOut;
    std::string standardError;
    double saved;  // what the cell the keys were typed into holds in the unit's file
  };
  const std::vector<Case> cases = {
      {"the location offers a build of the program's own size", 9000, false, "", 7},
      {"the size request has no answer in its time", 9000, true,
       "tervalo: update check: the size request had no answer in 10 s and was given up: Timeout was reached: "
       "Operation timed out after 10000 milliseconds with 0 bytes received\n",
       7},
      // The download locks the window and, as a rule, puts the new build in its place:
      // the keys go as those typed while it runs.
      {"a new build is fetched (and fails)", 4500, false, "", 0},
  };
  constexpr int kUnit = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.shown.clear();
    ender.codes.clear();
    http.announced = c.announced;
    http.headTimesOut = c.headTimesOut;
    http.failDownload = true;
    http.requests.clear();
    WriteReport(kUnit, 1, 1, 1, 3);
    // The clerk types "7" and Return at once into the grid's cell (2, 2), clicks
    // another cell and chooses the check from the menu, all while the size request
    // runs.
    bool clickedAway = true, checked = true;
    http.duringHead = [&] {
      QMetaObject::invokeMethod(
          form.get(),
          [&] {
            form->AdvStringGrid1->setFocus();
            form->AdvStringGrid1->SetCurrentCell(2, 4);
            QTest::keyClick(form->windowHandle(), Qt::Key_7);
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              form->AdvStringGrid1->mapTo(form.get(), form->AdvStringGrid1->rect().center()));
            clickedAway = form->AdvStringGrid1->CurrentCell() != std::pair{2, 4};
            checked = Trigger("Birbiryoxlama1");
          },
          Qt::BlockingQueuedConnection);
    };
    testing::internal::CaptureStderr();
    // Activated as the window system activates a window that shows: the check runs.
    WindowTest::Start(Until::Active, [this](TForm1& shown) { PutInPlace(shown.updating(), http); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return !http.requests.empty() && !wb::gui::WindowTransferGuard::TransferUnderWay() &&
                 !wb::gui::KeptKeys::Waiting();
        },
        60000));
    // The program's own lines (the platform adds notes of its own).
    std::string programLines;
    std::istringstream standardError(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(standardError, line);)
      if (line.rfind("tervalo:", 0) == 0) programLines += line + "\n";
    EXPECT_EQ(programLines, c.standardError);
    EXPECT_EQ(http.headLimit, std::chrono::seconds(10));
    EXPECT_FALSE(clickedAway);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(LogLines().empty());  // no check ran
    form->close();
    EXPECT_EQ(ender.codes, std::vector<int>{-1});
    EXPECT_EQ(CellInFile(kUnit, 1, 2, 2), c.saved);
    EXPECT_EQ(CellInFile(kUnit, 1, 1, 1), 3);
    http.duringHead = nullptr;
  }
}

// Counts the paint events of a widget.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST_F(Form1UpdateTest, WhileTheRequestsStallTheWindowPaintsShowsTheBytesSoFarAndTakesNoInput) {
  http.stall = std::chrono::milliseconds(700);
  http.failDownload = true;
  Start();
  PaintCount painted(*form);
  int ticks = 0, paintsBefore = painted.paints;
  int barWhileStalled = -1;
  bool panelWhileStalled = false, busyCursor = true;
  QTimer poke;
  QObject::connect(&poke, &QTimer::timeout, [&] {
    ++ticks;
    form->update();
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyCursor = busyCursor && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    if (http.stalling && http.stalls == 2) {
      barWhileStalled = form->updating().ProgressBar1->value();
      panelWhileStalled = form->updating().Panel2->isVisible();
    }
    // Keys and clicks meant for the program: F12 would refuse with a message (no
    // mail settings), F5 would check the unit.
    QTest::keyClick(form.get(), Qt::Key_F12);
    QTest::keyClick(form.get(), Qt::Key_F5);
    QTest::mouseClick(form->AdvStringGrid1, Qt::LeftButton);
  });
  poke.start(50);
  Activate();
  poke.stop();

  EXPECT_EQ(http.requests, (std::vector<std::string>{"HEAD " + kUrl, "GET " + kUrl}));
  EXPECT_GE(ticks, 3);
  EXPECT_GE(painted.paints - paintsBefore, 2);
  EXPECT_TRUE(busyCursor);
  EXPECT_EQ(barWhileStalled, 2250);
  EXPECT_TRUE(panelWhileStalled);
  // Only the update's own messages; the program is as it was and works again.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{std::string(kUpdateGoOn), "Operation timed out"}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(TempFolder::ReadAll(dir / "tervalo"), running);
  EXPECT_EQ(Commands(), std::optional<bool>(true));
  QTest::keyClick(form.get(), Qt::Key_F12);
  EXPECT_GT(boxes.shown.size(), 2u);  // the mail channel's refusal: no mail settings
}

TEST_F(Form1UpdateTest, ClosingTheWindowWhileTheDownloadStallsEndsTheProgramSoonAndLeavesNoDownload) {
  // Over HTTPS from a server on loopback that sends half of the new build and then
  // nothing more: without the close the download would wait out its 500 s idle limit.
  const testing_peers::PeerFolder peers;
  const std::filesystem::path root = peers / "www";
  std::filesystem::create_directories(root);
  std::string offered(300000, '\0');
  std::mt19937 random(7);
  for (char& c : offered) c = static_cast<char>(random() & 0xFF);
  TempFolder::WriteAll(root / "project1.rar", offered);
  const testing_peers::HttpsPeer peer(peers / "https", root, peers.certificates() / "server.pem",
                                      peers.certificates() / "server.key");
  TempFolder::WriteAll(dir / "tervalo.ini", "[update]\nurl = " + peer.Url("/halfway/project1.rar") +
                                                "\npublic_key = update_public.pem\nca_file = " +
                                                (peers.certificates() / "ca.pem").string() + "\n");
  Start();
  form->updating().http = nullptr;  // the program's own HTTPS client
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

  // The user closes the window once the first half is shown.
  bool stalledHalfWay = false;
  std::chrono::steady_clock::time_point closedAt;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (stalledHalfWay || form->updating().ProgressBar1->value() != 150000) return;
    stalledHalfWay = std::filesystem::exists(dir / "Project1.tmp");
    closedAt = std::chrono::steady_clock::now();
    form->close();
  });
  user.start(20);
  Activate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ender.codes.empty(); }, 120000));
  const auto ended = std::chrono::steady_clock::now();
  user.stop();

  EXPECT_TRUE(stalledHalfWay);
  EXPECT_EQ(ender.codes, std::vector<int>{-1});  // as closing ends
  EXPECT_LT(ended - closedAt, std::chrono::seconds(60));
  EXPECT_TRUE(boxes.shown.empty());  // nothing to tell a user who leaves
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(terminated, 0);
  EXPECT_EQ(TempFolder::ReadAll(dir / "tervalo"), running);
  EXPECT_FALSE(std::filesystem::exists(dir / "Project1.tmp"));
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace tervalo
