#include "workbench/gui/transfer_guard.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace wb::gui {
namespace {

// The window's thread only.
int runningTransfers = 0;
// The event loop level the outermost transfer was started from.
int commandLoopLevel = 0;
// The windows asked to close while a transfer ran.
std::vector<QPointer<QWidget>> deferredCloses;
// What the running transfers that may be given up watch.
std::vector<std::atomic<bool>*> cancellable;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::NativeGesture:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

bool IsKey(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
         type == QEvent::Shortcut;
}

// Where a key typed now goes: the widget that grabs the keyboard, an open popup's
// focus, the focus widget, or the active window when no widget has the focus.
QWidget* KeyReceiver() {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

// The keys KeptKeys keeps, from its making until the last of them has been
// delivered. An application event filter made before any guard's blocker, so that a
// blocker (made later, asked first) leaves the keys to it.
class KeyQueue final : public QObject {
 public:
  KeyQueue() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyQueue() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool keeping() const { return keeping_; }

  // Keys go out from now on, one in each turn of the event loop.
  void Release() {
    keeping_ = false;
    QMetaObject::invokeMethod(this, [this] { DeliverNext(); }, Qt::QueuedConnection);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (!IsKey(event->type()) || Delivering(*event)) return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // A copy made anew, not marked as coming from the window system, so that a
      // shortcut it stands for runs when it is delivered.
      waiting_.push_back(std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                     key.isAutoRepeat(), key.count(), key.device()));
    }
    // A key's shortcut override, accepted, keeps its shortcut back: the key itself
    // then comes, and is kept.
    event->accept();
    return true;
  }

 private:
  // Whether event is the key being delivered, or the shortcut override Qt sends for
  // it before it, in the same turn of the loop: a key the user types meanwhile comes
  // in a loop of its own (a message box the key opened) and waits.
  bool Delivering(const QEvent& event) const {
    if (delivering_ == nullptr || QThread::currentThread()->loopLevel() != deliveringLevel_) return false;
    if (&event == delivering_) return true;
    if (event.type() != QEvent::ShortcutOverride && event.type() != QEvent::Shortcut) return false;
    if (event.type() == QEvent::Shortcut) return true;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == delivering_->key() && key.modifiers() == delivering_->modifiers() &&
           key.text() == delivering_->text();
  }

  void DeliverNext();

  bool keeping_ = true;
  std::deque<std::unique_ptr<QKeyEvent>> waiting_;
  const QKeyEvent* delivering_ = nullptr;
  int deliveringLevel_ = 0;
};

// The keys kept or waiting to be delivered; null when there are none (the window's
// thread only).
KeyQueue* keyQueue = nullptr;

// Ends the key queue: the keys still waiting are forgotten, and keys are blocked or
// reach the program as ever.
void EndKeyQueue() {
  if (keyQueue == nullptr) return;
  QCoreApplication::instance()->removeEventFilter(keyQueue);
  keyQueue->deleteLater();  // a key it delivers may be what ends it
  keyQueue = nullptr;
}

void KeyQueue::DeliverNext() {
  if (keyQueue != this) return;  // ended meanwhile
  if (waiting_.empty()) {
    EndKeyQueue();
    return;
  }
  const std::unique_ptr<QKeyEvent> key = std::move(waiting_.front());
  waiting_.pop_front();
  // The next key in the next turn of whichever loop runs then: also a message box's
  // that this key opens.
  QMetaObject::invokeMethod(this, [this] { DeliverNext(); }, Qt::QueuedConnection);
  QWidget* receiver = KeyReceiver();
  if (receiver == nullptr) return;
  const QKeyEvent* outer = std::exchange(delivering_, key.get());
  const int outerLevel = std::exchange(deliveringLevel_, QThread::currentThread()->loopLevel());
  QCoreApplication::sendEvent(receiver, key.get());
  delivering_ = outer;
  deliveringLevel_ = outerLevel;
}

// The top-level widget a close request is meant for: the widget itself, or the
// widget behind the window system's window; null for anything else.
QWidget* ClosedWindow(QObject* watched) {
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->isWindow() ? widget : nullptr;
  auto* window = qobject_cast<QWindow*>(watched);
  if (window != nullptr && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->windowHandle() == window) return widget;
  }
  return nullptr;
}

// Closes the windows whose close waited, once no transfer runs and the command
// that ran them has ended: back at the loop level it was started from (a message
// box the command shows afterwards runs a loop of its own).
void CloseDeferredWindows(int level) {
  if (runningTransfers > 0 || deferredCloses.empty()) return;  // a later transfer's end comes back here
  // After the kept keys that were typed before it.
  if (QThread::currentThread()->loopLevel() > level || keyQueue != nullptr) {
    QTimer::singleShot(20, QCoreApplication::instance(), [level] { CloseDeferredWindows(level); });
    return;
  }
  const std::vector<QPointer<QWidget>> windows = std::exchange(deferredCloses, {});
  for (const QPointer<QWidget>& window : windows)
    if (window) window->close();
}

// Drops the program's input and holds back close requests while it lives.
class InputBlocker final : public QObject {
 public:
  InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (IsKey(type) && keyQueue != nullptr && keyQueue->keeping()) return false;  // the queue keeps it
    if (IsInput(type)) {
      event->accept();
      return true;
    }
    if (type == QEvent::Close) {
      QWidget* window = ClosedWindow(watched);
      if (window == nullptr) return false;
      bool known = false;
      for (const QPointer<QWidget>& w : deferredCloses) known = known || w == window;
      if (!known) deferredCloses.emplace_back(window);
      // The user is leaving: what may be given up is, so that the close comes soon.
      for (std::atomic<bool>* cancel : cancellable) cancel->store(true);
      event->ignore();
      return true;
    }
    return false;
  }
};

// The busy cursor over every window while it lives.
class BusyCursor {
 public:
  BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace

WindowTransferGuard::WindowTransferGuard() : context_(new QObject) {}

WindowTransferGuard::~WindowTransferGuard() { delete context_; }

bool WindowTransferGuard::TransferUnderWay() { return runningTransfers > 0; }

void WindowTransferGuard::Post(std::function<void()> work) {
  if (QThread::currentThread() == context_->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void WindowTransferGuard::Run(const std::function<void()>& transfer) { RunOffThread(transfer, nullptr); }

void WindowTransferGuard::RunCancellable(const std::function<void()>& transfer, std::atomic<bool>& cancel) {
  RunOffThread(transfer, &cancel);
}

void WindowTransferGuard::RunOffThread(const std::function<void()>& transfer, std::atomic<bool>* cancel) {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread() ||
      QThread::currentThread() != context_->thread()) {
    transfer();
    return;
  }

  // Keys that wait to be delivered were typed before this transfer's command ran to
  // its end, as keys typed while it runs are.
  if (keyQueue != nullptr && !keyQueue->keeping()) EndKeyQueue();
  if (runningTransfers == 0) commandLoopLevel = QThread::currentThread()->loopLevel();
  ++runningTransfers;
  if (cancel != nullptr) {
    // A close that already waits gives this transfer up before it starts.
    if (!deferredCloses.empty()) cancel->store(true);
    cancellable.push_back(cancel);
  }
  std::exception_ptr failure;
  {
    const InputBlocker blocker;
    const BusyCursor busy;
    QEventLoop loop;
    std::thread worker([&] {
      try {
        transfer();
      } catch (...) {
        failure = std::current_exception();
      }
      // After everything the transfer posted: the posts run in order.
      QMetaObject::invokeMethod(context_, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop ends early only when the whole application is told to end; the
    // transfer is waited for all the same.
    worker.join();
    // What the transfer posted and has not run yet (only after such an early end).
    QCoreApplication::sendPostedEvents(context_, QEvent::MetaCall);
  }
  if (cancel != nullptr) std::erase(cancellable, cancel);
  --runningTransfers;
  if (runningTransfers == 0 && !deferredCloses.empty()) {
    const int level = commandLoopLevel;
    QTimer::singleShot(0, QCoreApplication::instance(), [level] { CloseDeferredWindows(level); });
  }
  if (failure) std::rethrow_exception(failure);
}

void PrepareBusyCursor(const QWidget& window) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QScreen* screen = window.screen();
  if (screen == nullptr) return;
  // The unseen window only gives the platform a window to set the cursor on.
  QWindow unseen(screen);
  unseen.create();
  unseen.setCursor(QCursor(Qt::WaitCursor));
}

KeptKeys::KeptKeys() {
  if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread()) {
    open_ = false;
    return;
  }
  EndKeyQueue();  // keys still waiting from before were typed before these
  keyQueue = new KeyQueue;
}

KeptKeys::~KeptKeys() { Release(); }

void KeptKeys::Release() {
  if (!std::exchange(open_, false)) return;
  if (keyQueue != nullptr) keyQueue->Release();
}

void KeptKeys::Drop() {
  if (!std::exchange(open_, false)) return;
  EndKeyQueue();
}

bool KeptKeys::Waiting() { return keyQueue != nullptr; }

}  // namespace wb::gui
