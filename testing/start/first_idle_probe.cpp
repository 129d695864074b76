// Preloaded into a program (LD_PRELOAD), this writes the program's memory map to the
// file WORKBENCH_IDLE_MAPS names and ends the program, at one of two moments after a
// window of it was first painted:
// - by default, the first moment its event loop has nothing left to do after that
//   paint (the start-up test reads what the programs map then);
// - with WORKBENCH_PROBE_AT=paint, as soon as that paint has reached the display: once
//   the paint and the handing of the window's picture to the display server are done,
//   a round trip to the X server makes sure the server has taken it (the start-up
//   benchmark times the programs to this moment).
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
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
