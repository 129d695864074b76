/*
 * Caps Qt's global thread pool at one thread, then starts an empty task so that thread is already
 * running.
 */
#include "workbench/gui/paint_threads.h"

#include <QThreadPool>

namespace wb::gui {

void UseOnePaintThread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->start([] {});
}

}  // namespace wb::gui
