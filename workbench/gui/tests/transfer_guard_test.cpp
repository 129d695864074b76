// The freeze guard: while a transfer blocks against a peer on loopback that never
// answers, the window's thread keeps running its loop (timers fire, the window
// paints, what the transfer posts is shown) and takes no input; a close waits.
#include "workbench/gui/transfer_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/fakes.h"
#include "testing/peers.h"
#include "testing/temp_folder.h"
#include "workbench/core/transfer_guard.h"
#include "workbench/gui/command_table.h"
#include "workbench/net/http_client.h"
#include "workbench/net/smtp_mailer.h"

namespace wb::gui {
namespace {

using testing_fakes::TempFolder;

bool OnWindowThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// A main window that counts what reaches it, with a command on F12.
class Window : public QMainWindow {
 public:
  explicit Window(wb::MessageBoxes& boxes) {
    setCentralWidget(new QWidget);
    centralWidget()->setFocusPolicy(Qt::StrongFocus);
    table = std::make_unique<CommandTable>(*menuBar(), boxes);
    table->AddMenu("Send", "Send");
    table->AddCommand("Mail", "Mail", "Send", QKeySequence(Qt::Key_F12), [this] { ++commands; });
    resize(400, 300);
  }
  std::unique_ptr<CommandTable> table;
  int paints = 0, keys = 0, clicks = 0, closes = 0, commands = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) ++paints;
    return QMainWindow::event(event);
  }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    event->accept();
  }
};

// What the window saw while a transfer ran, sampled by a timer every 50 ms.
struct During {
  int ticks = 0;
  int paintsBefore = 0, paints = 0;
  bool onWindowThread = true;
  bool busyCursor = true;
  bool triggered = false;
  bool visibleAfterClose = false;
  bool underWay = true;
  bool closeWindow = true;  // the poke at the fourth tick asks the window to close
};

class WindowTransferGuardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<testing_peers::PeerFolder>();
  }
  static void TearDownTestSuite() { temp_.reset(); }
  static std::filesystem::path Certificates() { return temp_->certificates(); }

  void SetUp() override {
    window = std::make_unique<Window>(boxes);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Starts a timer that pokes the window as a user would while the transfer runs.
  std::unique_ptr<QTimer> Poke(During& during) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(50);
    QObject::connect(timer.get(), &QTimer::timeout, [this, &during] {
      ++during.ticks;
      during.onWindowThread = during.onWindowThread && OnWindowThread();
      during.underWay = during.underWay && WindowTransferGuard::TransferUnderWay();
      const QCursor* cursor = QGuiApplication::overrideCursor();
      during.busyCursor = during.busyCursor && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
      window->update();
      during.paints = window->paints - during.paintsBefore;
      if (during.ticks == 4) {
        QTest::keyClick(window.get(), Qt::Key_A);
        QTest::keyClick(window->centralWidget(), Qt::Key_F12);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(200, 150));
        during.triggered = window->table->Trigger("Mail");
        if (during.closeWindow) window->close();
        during.visibleAfterClose = window->isVisible();
      }
    });
    during.paintsBefore = window->paints;
    timer->start();
    return timer;
  }

  static inline std::unique_ptr<testing_peers::PeerFolder> temp_;
  testing_fakes::FakeMessageBoxes boxes;
  std::unique_ptr<Window> window;
};

TEST_F(WindowTransferGuardTest, AStalledMailSendLeavesTheWindowAliveAndDeaf) {
  const testing_peers::StalledServer server;
  MailServer mailServer;
  mailServer.host = "127.0.0.1";
  mailServer.port = server.port();
  mailServer.user = "reports@example.org";
  mailServer.password = "secret";
  mailServer.timeout = std::chrono::seconds(1);
  MailMessage message;
  message.from = "reports@example.org";
  message.to = "centre@example.org";
  message.subject = "valmir_rayon_noyabr.stat";
  message.bodyText = "text";

  WindowTransferGuard guard;
  net::SmtpMailer mailer;
  GuardedMailTransport guarded(guard, mailer);
  During during;
  const auto timer = Poke(during);
  const MailResult sent = guarded.Send(mailServer, message);
  timer->stop();

  EXPECT_FALSE(sent.ok);
  EXPECT_EQ(sent.error.rfind("Timeout was reached", 0), 0u) << sent.error;
  // The loop ran all along: the timer fired on the window's thread and the window painted.
  EXPECT_GE(during.ticks, 4);
  EXPECT_TRUE(during.onWindowThread);
  EXPECT_GE(during.paints, 2);
  EXPECT_TRUE(during.underWay);
  EXPECT_TRUE(during.busyCursor);
  // No input reached the program, no command ran, and the window stayed.
  EXPECT_EQ(window->keys, 0);
  EXPECT_EQ(window->clicks, 0);
  EXPECT_EQ(window->commands, 0);
  EXPECT_FALSE(during.triggered);
  EXPECT_TRUE(during.visibleAfterClose);
  EXPECT_EQ(window->closes, 0);

  // Afterwards: the cursor is the program's again and the close that waited is carried out.
  EXPECT_FALSE(WindowTransferGuard::TransferUnderWay());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QTest::qWait(50);
  EXPECT_EQ(window->closes, 1);
  EXPECT_FALSE(window->isVisible());

  // And the window takes input again.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::keyClick(window.get(), Qt::Key_A);
  EXPECT_EQ(window->keys, 1);
  EXPECT_TRUE(window->table->Trigger("Mail"));
  EXPECT_EQ(window->commands, 1);
}

TEST_F(WindowTransferGuardTest, ACloseWaitsForTheCommandAroundTheTransfer) {
  // A close asked for during the transfer waits while the command goes on in a loop
  // of its own (a message box, say) and is carried out once the command has ended.
  WindowTransferGuard guard;
  bool visibleInBox = false;
  int closesInBox = -1;
  QTimer::singleShot(0, window.get(), [&] {
    guard.Run([&] {
      QMetaObject::invokeMethod(window.get(), [&] { window->close(); }, Qt::BlockingQueuedConnection);
    });
    QEventLoop box;  // the command's message box
    QTimer::singleShot(200, &box, [&] {
      visibleInBox = window->isVisible();
      closesInBox = window->closes;
      box.quit();
    });
    box.exec();
  });
  QTest::qWait(400);
  EXPECT_TRUE(visibleInBox);
  EXPECT_EQ(closesInBox, 0);
  EXPECT_EQ(window->closes, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTransferGuardTest, ACloseGivesUpATransferThatMayBeGivenUpAndThenCloses) {
  WindowTransferGuard guard;
  std::atomic<bool> cancel{false};
  std::atomic<bool> started{false};
  bool givenUp = false;
  QTimer close;
  QObject::connect(&close, &QTimer::timeout, [&] {
    if (started && window->isVisible()) window->close();
  });
  close.start(20);
  guard.RunCancellable(
      [&] {
        started = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!cancel && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        givenUp = cancel;
      },
      cancel);
  close.stop();
  EXPECT_TRUE(givenUp);
  EXPECT_EQ(window->closes, 0);  // not before the command has ended
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->closes == 1; }, 60000));
  EXPECT_FALSE(window->isVisible());

  // A close that waits since an earlier transfer of the same command (a mail send,
  // which is never given up) gives up the next one before it starts.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  std::atomic<bool> later{false};
  bool laterGivenUpAtStart = false;
  QTimer::singleShot(0, window.get(), [&] {
    guard.Run([&] {
      QMetaObject::invokeMethod(window.get(), [&] { window->close(); }, Qt::BlockingQueuedConnection);
    });
    guard.RunCancellable([&] { laterGivenUpAtStart = later; }, later);
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->closes == 2; }, 60000));
  EXPECT_TRUE(laterGivenUpAtStart);
}

TEST_F(WindowTransferGuardTest, WhatATransferPostsRunsOnTheWindowThreadInOrderBeforeRunReturns) {
  WindowTransferGuard guard;
  std::vector<int> order;
  bool onWindowThread = true;
  bool transferOffWindowThread = false;
  guard.Run([&] {
    transferOffWindowThread = !OnWindowThread();
    for (int i = 0; i < 2000; ++i)
      guard.Post([&, i] {
        onWindowThread = onWindowThread && OnWindowThread();
        order.push_back(i);
      });
  });
  EXPECT_TRUE(transferOffWindowThread);
  EXPECT_TRUE(onWindowThread);
  ASSERT_EQ(order.size(), 2000u);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
  // From the window's thread itself, at once.
  bool ran = false;
  guard.Post([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(WindowTransferGuardTest, AnExceptionOfTheTransferEscapesRunAndLeavesNothingBehind) {
  WindowTransferGuard guard;
  EXPECT_THROW(guard.Run([] { throw std::runtime_error("broken"); }), std::runtime_error);
  EXPECT_FALSE(WindowTransferGuard::TransferUnderWay());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QTest::keyClick(window.get(), Qt::Key_A);
  EXPECT_EQ(window->keys, 1);
}

TEST_F(WindowTransferGuardTest, AStalledHeadAndAGetStalledHalfWayShowTheirProgressWhileTheWindowPaints) {
  const std::filesystem::path root = temp_->path() / "www";
  std::filesystem::create_directories(root);
  std::string update(300000, '\0');
  std::mt19937 random(5);
  for (char& c : update) c = static_cast<char>(random() & 0xFF);
  TempFolder::WriteAll(root / "project1.rar", update);
  const testing_peers::HttpsPeer peer(temp_->path() / "https", root, Certificates() / "server.pem",
                                      Certificates() / "server.key");
  net::HttpOptions options;
  options.extraCaFile = Certificates() / "ca.pem";
  net::HttpClient client(options);
  WindowTransferGuard guard;
  GuardedHttpTransport http(guard, client);
  const wb::TransferLimits limits{std::chrono::seconds(5), std::chrono::seconds(1), 0};

  // The size request is never answered: the close at the fourth tick gives it up.
  During head;
  auto timer = Poke(head);
  const wb::HeadResult answer =
      http.Head(peer.Url("/stall/project1.rar"), {std::chrono::seconds(5), std::chrono::seconds(500), 0});
  timer->stop();
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.cancelled);
  EXPECT_EQ(answer.error, "the transfer was cancelled");
  EXPECT_GE(head.ticks, 4);
  EXPECT_GE(head.paints, 2);
  EXPECT_EQ(window->keys + window->clicks + window->commands, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->closes == 1; }));  // the close that waited
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  // The progress reaches the window's thread while the body stalls half-way.
  std::vector<std::int64_t> begins, works;
  bool onWindowThread = true;
  std::int64_t shownWhileStalled = -1;
  wb::TransferProgress progress;
  progress.begin = [&](std::int64_t expected) {
    onWindowThread = onWindowThread && OnWindowThread();
    begins.push_back(expected);
  };
  progress.work = [&](std::int64_t soFar) {
    onWindowThread = onWindowThread && OnWindowThread();
    works.push_back(soFar);
  };
  std::string body;
  const wb::BodySink sink = [&](std::string_view piece) {
    body.append(piece);
    return true;
  };
  During get;
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&] {
    if (!works.empty()) shownWhileStalled = works.back();
  });
  wb::GetResult got;
  for (int attempt = 0; attempt < 5; ++attempt) {
    begins.clear();
    works.clear();
    body.clear();
    shownWhileStalled = -1;
    get = During{};
    get.closeWindow = false;  // the body's wait ends by the idle limit
    timer = Poke(get);
    sample.start(100);
    got = http.Get(peer.Url("/stall/project1.rar"), sink, progress, limits);
    sample.stop();
    timer->stop();
    // On a busy machine the peer may answer only after the idle limit has ended the
    // request: it is asked again.
    if (got.bytes > 0) break;
  }

  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error.rfind("Timeout was reached", 0), 0u) << got.error;
  EXPECT_EQ(got.bytes, 150000);
  EXPECT_TRUE(onWindowThread);
  EXPECT_EQ(begins, std::vector<std::int64_t>{300000});
  ASSERT_FALSE(works.empty());
  EXPECT_TRUE(std::is_sorted(works.begin(), works.end()));
  EXPECT_EQ(works.back(), 150000);
  EXPECT_EQ(shownWhileStalled, 150000);
  EXPECT_EQ(body, update.substr(0, 150000));
  EXPECT_GE(get.ticks, 4);
  EXPECT_GE(get.paints, 2);
  EXPECT_EQ(window->keys + window->clicks + window->commands, 0);
}

}  // namespace
}  // namespace wb::gui

namespace wb::gui {
namespace {

// Keys kept while transfers run: a window of two fields with a command on F12, which
// runs a transfer of its own when given one (a mail send).
class KeptKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setCentralWidget(new QWidget);
    auto* row = new QHBoxLayout(window.centralWidget());
    first = new QLineEdit;
    second = new QLineEdit;
    row->addWidget(first);
    row->addWidget(second);
    table = std::make_unique<CommandTable>(*window.menuBar(), boxes);
    table->AddMenu("Send", "Send");
    table->AddCommand("Mail", "Mail", "Send", QKeySequence(Qt::Key_F12), [this] {
      ++commands;
      if (commandTransfer) guard.Run(commandTransfer);
    });
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 10000));
  }

  // Runs a transfer that lasts until user (on the window's thread, while the
  // transfer runs) has done what it does.
  void RunWhile(const std::function<void()>& user) {
    std::atomic<bool> done{false};
    QTimer::singleShot(0, &window, [&] {
      user();
      done = true;
    });
    guard.Run([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  }
  // Types on the window as the window system hands on keys.
  void Type(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

  testing_fakes::FakeMessageBoxes boxes;
  QMainWindow window;
  QLineEdit* first = nullptr;
  QLineEdit* second = nullptr;
  std::unique_ptr<CommandTable> table;
  WindowTransferGuard guard;
  int commands = 0;
  std::function<void()> commandTransfer;
};

TEST_F(KeptKeysTest, KeysTypedWhileTheyAreKeptReachTheFocusedWidgetInTheirOrderAfterwards) {
  QString firstDuring = "unseen";
  bool triggered = true;
  {
    KeptKeys keys;
    RunWhile([&] {
      for (const Qt::Key key : {Qt::Key_7, Qt::Key_Tab, Qt::Key_8, Qt::Key_F12, Qt::Key_9}) Type(key);
      // Clicks (through the window, as the window system hands them on) and menu
      // commands are refused as ever.
      QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                        second->mapTo(&window, second->rect().center()));
      triggered = table->Trigger("Mail");
      firstDuring = first->text();
    });
    // A second transfer of the same check keeps its keys too, behind the first's.
    RunWhile([&] { Type(Qt::Key_5); });
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(commands, 0);
  }
  EXPECT_TRUE(KeptKeys::Waiting());
  // A key typed now, while kept keys wait, comes after them.
  Type(Qt::Key_4);
  EXPECT_TRUE(QTest::qWaitFor([] { return !KeptKeys::Waiting(); }, 10000));

  EXPECT_EQ(firstDuring, "");
  EXPECT_FALSE(triggered);
  // "7" where the focus was; Tab moved it on, and the rest went where it was then.
  EXPECT_EQ(first->text(), "7");
  EXPECT_EQ(second->text(), "8954");
  EXPECT_TRUE(second->hasFocus());
  EXPECT_EQ(commands, 1);  // the shortcut among them ran once, as typed
  Type(Qt::Key_3);
  EXPECT_EQ(second->text(), "89543");
}

TEST_F(KeptKeysTest, AKeptKeyWhoseCommandRunsATransferDropsTheKeysStillKept) {
  // F12 twice while kept: the first one's send runs, and the second, typed before
  // that send ended, is dropped as a key typed during it is, so nothing goes twice.
  bool typedDuringSend = false;
  commandTransfer = [&] {
    QMetaObject::invokeMethod(
        &window,
        [&] {
          Type(Qt::Key_F12);
          Type(Qt::Key_6);
          typedDuringSend = true;
        },
        Qt::BlockingQueuedConnection);
  };
  {
    KeptKeys keys;
    RunWhile([&] {
      for (const Qt::Key key : {Qt::Key_1, Qt::Key_F12, Qt::Key_F12, Qt::Key_2}) Type(key);
    });
  }
  EXPECT_TRUE(QTest::qWaitFor([] { return !KeptKeys::Waiting(); }, 10000));
  QTest::qWait(50);
  EXPECT_TRUE(typedDuringSend);
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(first->text(), "1");
}

TEST_F(KeptKeysTest, DroppedKeysNeverArriveAndACloseWaitsForKeptKeys) {
  {
    KeptKeys keys;
    RunWhile([&] { Type(Qt::Key_1); });
    keys.Drop();
    RunWhile([&] { Type(Qt::Key_2); });  // dropped as ever, once the keys are dropped
  }
  QTest::qWait(50);
  EXPECT_FALSE(KeptKeys::Waiting());
  EXPECT_EQ(first->text(), "");

  // The window is closed after the keys typed before the close have arrived.
  bool closedEarly = false;
  QString atClose;
  QObject::connect(first, &QLineEdit::textChanged, [&] { closedEarly = closedEarly || !window.isVisible(); });
  {
    KeptKeys keys;
    RunWhile([&] {
      Type(Qt::Key_7);
      window.close();
      Type(Qt::Key_8);
    });
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
  EXPECT_FALSE(closedEarly);
  EXPECT_EQ(first->text(), "78");
}

}  // namespace
}  // namespace wb::gui
