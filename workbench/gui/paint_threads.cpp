#include "workbench/gui/paint_threads.h"

#include <sched.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace wb::gui {

void UseOnePaintThread() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int processor = sched_getcpu();
  if (processor < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) return;
  {
    // The painter gives each thread a band of 64 lines of such a fill: two bands ask
    // for the pool.
    QImage image(4, 128, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(image.rect(), gradient);
  }
  sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace wb::gui
