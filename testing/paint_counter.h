#pragma once
// How often a window is drawn: the paint events its widgets receive while something
// runs and the window then draws what it left.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testing_fakes {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  // The paint events of the window's widgets while f runs and the window draws what
  // f left pending (its posted events, their layout and their paint).
  template <typename F>
  int PaintsOf(F&& f) {
    DrawPending();
    paints_ = 0;
    f();
    DrawPending();
    return paints_;
  }

  // The paints of f run twice, one after the other: whatever a first run leaves to
  // draw, a second run in the same window draws as well.
  struct Twice {
    int first = 0;
    int second = 0;
  };
  template <typename F>
  Twice PaintsOfTwice(F&& f) {
    Twice paints;
    paints.first = PaintsOf(f);
    paints.second = PaintsOf(f);
    return paints;
  }

  static void DrawPending() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_)
      ++paints_;
    return false;
  }

 private:
  const QWidget& window_;
  int paints_ = 0;
};

}  // namespace testing_fakes
