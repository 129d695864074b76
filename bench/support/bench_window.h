#pragma once
// The window side of the benchmarks: the window shown maximised on the 1920x1080
// screen of the X server its run was started on (bench_display.h), a command timed
// until what the window drew of its result has reached the X server, and the full
// repaint that is part of every command's floor.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "bench/support/bench_support.h"
#include "testing/display_round_trip.h"
#include "workbench/gui/program_start.h"

namespace bench {

// Lets the window take what is pending (the events a command posted, its layout and
// the paint of what it changed), until nothing is left.
inline void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Whether a window has been painted since it was exposed on the display.
class ExposedPaintWatch : public QObject {
 public:
  explicit ExposedPaintWatch(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
  ~ExposedPaintWatch() override { QApplication::instance()->removeEventFilter(this); }
  ExposedPaintWatch(const ExposedPaintWatch&) = delete;
  ExposedPaintWatch& operator=(const ExposedPaintWatch&) = delete;
  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_ && window_.windowHandle() != nullptr &&
        window_.windowHandle()->isExposed())
      painted_ = true;
    return false;
  }

 private:
  QWidget& window_;
  bool painted_ = false;
};

// Shows the window maximised as the programs show theirs and waits until the X server
// has exposed it and it has been painted there.
inline void ShowMaximised(QWidget& window) {
  const ExposedPaintWatch watch(window);
  wb::gui::ShowMainWindow(window);
  window.activateWindow();
  // A bound on the wait, should the display never expose the window.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  giveUp.start(60'000);
  while (!watch.painted() && giveUp.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!watch.painted()) std::fprintf(stderr, "the window was not exposed on the display\n");
  Settle();
  testing_display::RoundTripToTheDisplay();
  if (window.width() < 1900) std::fprintf(stderr, "the window is %dx%d, not maximised\n", window.width(), window.height());
}

// A command chosen by the user, timed until what the window drew of its result has
// reached the X server: the window settles (its paint flushes the window's picture
// to the server), then a round trip to the server.
template <typename F>
double TimeToDrawn(F&& command) {
  return Time([&] {
    command();
    Settle();
    testing_display::RoundTripToTheDisplay();
  });
}

// One full repaint of the window with nothing changed, until it has reached the X
// server (the repaint flushes the window's picture, then a round trip).
inline double FullRepaint(QWidget& window) {
  Settle();
  return Time([&] {
    window.repaint();
    testing_display::RoundTripToTheDisplay();
  });
}

}  // namespace bench
