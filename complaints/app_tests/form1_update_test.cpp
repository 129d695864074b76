// The update check of the main window: run by the first activation only, the proxy
// switch, the window locked while a new build downloads, and the restart. The
// requests run under the freeze guard: the window's thread runs meanwhile and takes
// no input.
#include <gtest/gtest.h>

#include <QCursor>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "complaints/app/form1.h"
#include "complaints/app/form1_update.h"
#include "complaints/app_tests/window_test.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "testing/update_fakes.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

// The build's address; its signature is fetched from the same address with ".sig" appended.
const std::string kUrl = "https://updates.example.org/project11.rar";
const char* const kLockedItems[] = {"Brannoc11", "Cdvl11", "Hesabatnavtomatikgndrilmsi1",
                                    "Yoxlama1", "Programhagginda1", "Formalarapet1"};

// Fake transport that records each request as "HEAD url" or "GET url", answers HEAD with
// `announced` as the size, and answers GET with the body stored for that URL.
class ScriptedHttp : public wb::HttpTransport {
 public:
  std::int64_t announced = 4500;
  std::map<std::string, std::string> bodies;
  std::function<void()> duringDownload;  // runs on the transfer's thread
  std::vector<std::string> requests;
  // The HEAD waits this long before it answers.
  std::chrono::milliseconds headStall{0};
  // Atomic because the timer in the stall test reads it on the window's thread while Head sleeps
  // on the request's thread.
  std::atomic<bool> stalling{false};

  // Always succeeds. `stalling` is true only for the length of the sleep, so a tick sees it only
  // while the request is pending.
  wb::HeadResult Head(const std::string& url, const wb::TransferLimits&) override {
    requests.push_back("HEAD " + url);
    stalling = true;
    std::this_thread::sleep_for(headStall);
    stalling = false;
    return {true, announced, {}};
  }
  // The body is looked up with operator[], so an unknown URL yields an empty body rather than a
  // failure. Progress is reported as one full step before `duringDownload` runs, so the bar
  // already reads 4500 when the window is inspected.
  wb::GetResult Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress& progress,
                    const wb::TransferLimits&) override {
    requests.push_back("GET " + url);
    const std::string body = bodies[url];
    if (progress.begin) progress.begin(static_cast<std::int64_t>(body.size()));
    sink(body);
    if (progress.work) progress.work(static_cast<std::int64_t>(body.size()));
    if (duringDownload && url == kUrl) duringDownload();
    return {true, static_cast<std::int64_t>(body.size()), {}};
  }
};

class Form1UpdateTest : public WindowTest, public testing_fakes::UpdateFakes {
 protected:
  // The running program is 9000 bytes and the default announced size is 4500, so unless a test
  // changes `announced`, the sizes differ and a new build is fetched.
  Form1UpdateTest() {
    TempFolder::WriteAll(dir / "brannoc", running);
    http.bodies[kUrl] = std::string(4500, 'n');
    http.bodies[kUrl + ".sig"] = "good";
  }
  // Writes the [update] section with the URL and key, followed by the case's extra lines.
  void Settings(const std::string& extra) {
    TempFolder::WriteAll(dir / "brannoc.ini",
                         "[update]\nurl = " + kUrl + "\npublic_key = update_public.pem\n" + extra);
  }

  // Installs the fake transport into the window's update part before the window is shown, so the
  // first activation already uses it.
  TForm1& Start() {
    return WindowTest::Start(Until::Shown, [this](TForm1& f) {
      PutInPlace(f.updating(), http);
    });
  }

  const std::string running = std::string(9000, 'r');
  ScriptedHttp http;
};

TEST_F(Form1UpdateTest, OnlyTheFirstActivationChecksAndTheProxySwitchMovesTheDefaultSendItem) {
  const char* const mailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";
  struct Case {
    const char* extra;
    int heads;
    bool mailDefault;
    const char* proxy;
    bool refused;
  };
  const Case cases[] = {
      {"", 1, false, "", false},
      {"proxy_enable = 0\nlan_proxy = proxy.lan\n", 1, false, "", false},
      {"proxy_enable = 1\nlan_proxy = proxy.lan\n", 1, true, "proxy.lan:8090", false},
      {"proxy_enable = yes\n", 0, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    // With the announced size equal to the running program's 9000 bytes, the check stops after its
    // HEAD.
    http.announced = static_cast<std::int64_t>(running.size());  // the same size: nothing to fetch
    http.requests.clear();
    boxes.shown.clear();
    Settings(c.extra);
    TForm1& f = Start();
    // Disabled first, so an enabled item afterwards can only come from the proxy switch.
    f.MainMenu1->SetEnabled(mailItem, false);
    // The second activation must not check again: at most one HEAD per case.
    Activate();
    Activate();
    EXPECT_EQ(f.ActivationCount, 1);
    EXPECT_EQ(static_cast<int>(http.requests.size()), c.heads);
    EXPECT_EQ(f.MainMenu1->IsDefault(mailItem), c.mailDefault);
    EXPECT_EQ(f.MainMenu1->IsDefault("Prokuroluundaxilibksizrindngndrm1"), !c.mailDefault);
    EXPECT_EQ(f.MainMenu1->IsEnabled(mailItem), c.mailDefault);
    EXPECT_FALSE(f.MainMenu1->IsVisible(mailItem));
    EXPECT_EQ(f.updating().proxy, c.proxy);
    EXPECT_EQ(boxes.shown.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      // A non-integer proxy_enable is refused with one message and no request at all.
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"[update] proxy_enable ayarı tam ədəd deyil: yes"});
    }
    // Destroying the window lets the next case start with a fresh activation count.
    form.reset();
  }
}

TEST_F(Form1UpdateTest, ANewBuildLocksTheWindowThenTakesThePlaceOfTheProgramAndStarts) {
  Settings("");
  TForm1& f = Start();
  std::vector<bool> duringDownload;
  int barDuringDownload = -1;
  QString barName;
  // BlockingQueuedConnection runs the inspection on the window's thread and waits for it, which
  // only returns because that thread keeps running while the download blocks.
  http.duringDownload = [&] {
    // Seen from the window's thread, which runs while the download blocks.
    QMetaObject::invokeMethod(
        &f,
        [&] {
          for (const char* item : kLockedItems) duringDownload.push_back(f.MainMenu1->IsEnabled(item));
          duringDownload.push_back(f.AdvStringGrid1->IsEnabled());
          duringDownload.push_back(f.ComboBox1->isEnabled());
          duringDownload.push_back(!f.updating().ProgressBar3->isVisibleTo(&f));
          barDuringDownload = f.updating().ProgressBar3->value();
          barName = testing_fakes::ProgressBarName(f.updating().ProgressBar3);
        },
        Qt::BlockingQueuedConnection);
  };
  Activate();
  // 6 menu items + grid + combo box + "bar hidden" = 9 values, all false: everything is locked and
  // the bar is drawn.
  EXPECT_EQ(duringDownload, std::vector<bool>(9, false));
  EXPECT_EQ(barDuringDownload, 4500);
  EXPECT_EQ(barName, "Proqramın yeni versiyası yüklənir");  // as a screen reader names the bar
  EXPECT_EQ(f.updating().ProgressBar3->maximum(), 4500);
  EXPECT_EQ(f.updating().ProgressBar3->value(), 4500);
  EXPECT_EQ(http.requests, (std::vector<std::string>{"HEAD " + kUrl, "GET " + kUrl, "GET " + kUrl + ".sig"}));
  // The downloaded build replaces the program, the old program is kept as old.bak and the
  // temporary file is removed.
  EXPECT_EQ(TempFolder::ReadAll(dir / "brannoc"), std::string(4500, 'n'));
  EXPECT_EQ(TempFolder::ReadAll(dir / "old.bak"), running);
  EXPECT_FALSE(std::filesystem::exists(dir / "Project11.tmp"));
  // The new program is started once, and the running one ends through `terminated` rather than
  // through the process ender.
  EXPECT_EQ(started, std::vector<std::filesystem::path>{dir / "brannoc"});
  EXPECT_EQ(terminated, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(ender.codes.empty());
}

// A progress bar is shown to assistive technology only while it is drawn: none at start,
// the download's while a new build downloads.
TEST_F(Form1UpdateTest, OnlyADrawnProgressBarIsShownToAssistiveTechnology) {
  Settings("");
  TForm1& f = Start();
  EXPECT_EQ(testing_fakes::ProgressBarsShowing(&f), std::vector<QString>{});
  std::vector<QString> duringDownload;
  http.duringDownload = testing_fakes::ProgressBarsShowingThen(f, duringDownload);
  Activate();
  EXPECT_EQ(duringDownload, std::vector<QString>{"Proqramın yeni versiyası yüklənir"});
}

TEST_F(Form1UpdateTest, AStalledRequestThroughTheProxyLeavesTheWindowAliveAndDeaf) {
  http.headStall = std::chrono::milliseconds(700);
  http.announced = static_cast<std::int64_t>(running.size());  // then nothing to fetch
  Settings("proxy_enable = 1\nlan_proxy = proxy.lan\n");
  TForm1& f = Start();
  int ticks = 0, stalledTicks = 0;
  bool busyCursor = true;
  QTimer poke;
  QObject::connect(&poke, &QTimer::timeout, [&] {
    ++ticks;
    if (!http.stalling) return;
    ++stalledTicks;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyCursor = busyCursor && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    // F12 would refuse with a message (no mail settings); the click would reach the grid.
    QTest::keyClick(&f, Qt::Key_F12);
    QTest::mouseClick(f.AdvStringGrid1, Qt::LeftButton);
  });
  poke.start(50);
  Activate();
  poke.stop();

  EXPECT_EQ(f.updating().proxy, "proxy.lan:8090");
  EXPECT_EQ(http.requests, std::vector<std::string>{"HEAD " + kUrl});
  EXPECT_GE(stalledTicks, 3);
  EXPECT_TRUE(busyCursor);
  // Neither the F12 key nor the click during the stall reached the window: no message box
  // appeared.
  EXPECT_TRUE(boxes.shown.empty());
  // The wait cursor is removed once the request returns.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace brannoc
