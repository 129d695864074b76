// Preloaded into a program (LD_PRELOAD), this leaves it short of memory and types a
// command as a clerk does: at the first moment its event loop has nothing left to do
// after a window of it was first painted, it limits the process's address space to
// what the process maps then and WORKBENCH_PROBE_ROOM bytes besides, and types the
// keys WORKBENCH_PROBE_KEYS names (a key sequence as Qt writes it, such as "F3") into
// the window. The text of every message box the program then shows is added to the
// file WORKBENCH_PROBE_MESSAGE, one line each, and the box is answered with Return;
// the line "went on" follows at the first idle moment after the box has closed.
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/address_space.h"

namespace {

void Append(const char* file, const QByteArray& line) {
  const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  if (::write(fd, line.constData(), static_cast<std::size_t>(line.size())) < 0) {
  }
  ::close(fd);
}

void LimitAndType(QWidget* window) {
  const char* room = std::getenv("WORKBENCH_PROBE_ROOM");
  const char* keys = std::getenv("WORKBENCH_PROBE_KEYS");
  if (room == nullptr || keys == nullptr) std::_Exit(90);
  const QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(keys));
  window->activateWindow();
  if (!testing_fakes::LimitAddressSpaceToWhatIsMappedAnd(std::atol(room))) std::_Exit(91);
  for (int i = 0; i < sequence.count(); ++i) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(target, sequence[i].key(), sequence[i].keyboardModifiers());
  }
}

class Watch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!painted_ && event->type() == QEvent::Paint && widget->isWindow()) {
      painted_ = true;
      // The next time the loop is about to wait is the first idle moment.
      idle_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                      [this, window = QPointer<QWidget>(widget)] {
                        disconnect(idle_);
                        if (window != nullptr) LimitAndType(window);
                      });
    }
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && event->type() == QEvent::Show) {
      if (const char* file = std::getenv("WORKBENCH_PROBE_MESSAGE")) Append(file, box->text().toUtf8() + "\n");
      // Once the box has closed, the first idle moment tells that the program went on.
      connect(box, &QMessageBox::finished, this, [this] {
        after_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
          disconnect(after_);
          if (const char* file = std::getenv("WORKBENCH_PROBE_MESSAGE")) Append(file, "went on\n");
        });
      });
      QMetaObject::invokeMethod(
          box, [box = QPointer<QMessageBox>(box)] { if (box != nullptr) QTest::keyClick(box, Qt::Key_Return); },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool painted_ = false;
  QMetaObject::Connection idle_, after_;
};

void WatchTheWindows() { qApp->installEventFilter(new Watch); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchTheWindows)
