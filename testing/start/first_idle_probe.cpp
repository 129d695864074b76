// Preloaded into a program (LD_PRELOAD), this writes the program's memory map to the
// file WORKBENCH_IDLE_MAPS names and ends the program, at one of three moments after a
// window of it was first painted:
// - by default, the first moment its event loop has nothing left to do after that
//   paint (the start-up test reads what the programs map then);
// - with WORKBENCH_PROBE_AT=paint, as soon as that paint has reached the display: once
//   the paint and the handing of the window's picture to the display server are done,
//   a round trip to the X server makes sure the server has taken it (the start-up
//   benchmark times the programs to this moment);
// - with WORKBENCH_PROBE_AT=stalls, 2 s after that paint, when it has activated the
//   window and kept a timer due every 10 ms on the window's thread: the longest time
//   between two of its turns (the first counted from the end of that paint), in
//   milliseconds, goes to the file WORKBENCH_PROBE_STALL names (the benchmark of the
//   update check at the first activation reads it).
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "testing/display_round_trip.h"

namespace {

void WriteMapsAndEnd() {
  const char* target = std::getenv("WORKBENCH_IDLE_MAPS");
  if (target != nullptr) {
    std::ifstream maps("/proc/self/maps");
    std::ofstream out(std::string(target) + ".part");
    out << maps.rdbuf();
    out.close();
    std::filesystem::rename(std::string(target) + ".part", target);
  }
  std::_Exit(0);
}

void ShownAndEnd() {
  testing_display::RoundTripToTheDisplay();
  WriteMapsAndEnd();
}

// The timer of WORKBENCH_PROBE_AT=stalls, from when it is made.
class StallWatch final : public QObject {
 public:
  StallWatch() : last_(Clock::now()), end_(last_ + std::chrono::seconds(2)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Turn(); });
    timer_.start(10);
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Turn() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    if (now < end_) return;
    const char* target = std::getenv("WORKBENCH_PROBE_STALL");
    if (target != nullptr) std::ofstream(target) << std::chrono::duration<double, std::milli>(longest_).count() << "\n";
    WriteMapsAndEnd();
  }

  QTimer timer_;
  Clock::time_point last_, end_;
  Clock::duration longest_{};
};

class PaintWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      painted_ = true;
      const char* at = std::getenv("WORKBENCH_PROBE_AT");
      if (at != nullptr && std::strcmp(at, "paint") == 0)
        // Queued: it runs once the paint that delivers this event, and the flush of the
        // window's picture that follows it, are done.
        QMetaObject::invokeMethod(this, ShownAndEnd, Qt::QueuedConnection);
      else if (at != nullptr && std::strcmp(at, "stalls") == 0)
        // The window is activated as a desktop's window manager activates a window it
        // shows (the benchmarks' X server runs none).
        QMetaObject::invokeMethod(
            this,
            [window = static_cast<QWidget*>(watched)] {
              window->activateWindow();
              new StallWatch;
            },
            Qt::QueuedConnection);
      else
        // The next time the loop is about to wait is the first idle moment.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                WriteMapsAndEnd);
    }
    return false;
  }

 private:
  bool painted_ = false;
};

void WatchForPaint() { qApp->installEventFilter(new PaintWatch); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForPaint)
