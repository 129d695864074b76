// Preloaded into a program (LD_PRELOAD), this writes the program's memory map to the
// file WORKBENCH_IDLE_MAPS names at the first moment its event loop has nothing left
// to do after a window of it was painted, and ends the program there. The start-up
// test reads what the programs map then; the start-up benchmark times them to it.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Once a window has been painted, the next time the loop is about to wait is the
// first idle moment.
class PaintWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      painted_ = true;
      connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, WriteMapsAndEnd);
    }
    return false;
  }

 private:
  bool painted_ = false;
};

void WatchForIdle() { qApp->installEventFilter(new PaintWatch); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForIdle)
