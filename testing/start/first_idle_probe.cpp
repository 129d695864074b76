// Preloaded into a program (LD_PRELOAD), this writes the program's memory map to the
// file WORKBENCH_IDLE_MAPS names at the first moment its event loop has nothing left
// to do, and ends the program there.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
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

void WatchForIdle() {
  // Once the loop runs, the next time it is about to wait is the first idle moment.
  QTimer::singleShot(0, qApp, [] {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
                     WriteMapsAndEnd);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForIdle)
