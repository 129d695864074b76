// Loaded into a program by the start-up benchmark (LD_PRELOAD): ends the process at
// the first moment its event loop has nothing left to do after a top-level window has
// been painted. Before it ends it writes, to the file BENCH_MAPS_OUT names, the shared
// objects the process has mapped, one per line.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

void WriteMappedObjects() {
  const char* out = std::getenv("BENCH_MAPS_OUT");
  if (out == nullptr || *out == '\0') return;
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> objects;
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) objects.insert(line.substr(slash));
  }
  if (FILE* file = std::fopen(out, "w")) {
    for (const std::string& object : objects) std::fprintf(file, "%s\n", object.c_str());
    std::fclose(file);
  }
}

class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted_ && event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget->isWindow() && widget->isVisible()) {
        painted_ = true;
        // The next time the loop would wait for something to happen, it is idle.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [] {
          WriteMappedObjects();
          std::fflush(nullptr);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  bool painted_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new PaintWatch); }

const bool installed = [] {
  qAddPreRoutine(&Install);
  return true;
}();

}  // namespace
