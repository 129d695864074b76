#include "workbench/gui/paint_threads.h"

#include <sched.h>
#include <sys/types.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace wb::gui {

namespace {

// The threads of this process, by their ids.
std::set<pid_t> ThreadsOfThisProcess() {
  std::set<pid_t> threads;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
    threads.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  return threads;
}

}  // namespace

void UseOnePaintThread() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int processor = sched_getcpu();
  if (processor < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  const std::set<pid_t> before = ThreadsOfThisProcess();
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
  // The pool's thread started held to that processor too: it may run anywhere as well.
  for (const pid_t thread : ThreadsOfThisProcess())
    if (!before.contains(thread)) sched_setaffinity(thread, sizeof allowed, &allowed);
}

}  // namespace wb::gui
