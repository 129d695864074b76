#include "workbench/gui/paint_threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <filesystem>
#include <iterator>
#include <string>

namespace wb::gui {
namespace {

std::ptrdiff_t ThreadsOfThisProcess() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// The processors a thread of this process may run on (0: the calling thread).
int ProcessorsAllowed(pid_t thread = 0) {
  cpu_set_t allowed;
  EXPECT_EQ(sched_getaffinity(thread, sizeof allowed, &allowed), 0);
  return CPU_COUNT(&allowed);
}

// What a tall scroll bar's gradient asks of the painter on the window's thread.
QImage TallGradient() {
  QImage image(16, 2048, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 16, 0);
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(1, Qt::gray);
  painter.fillRect(image.rect(), gradient);
  return image;
}

TEST(UseOnePaintThread, TallFillsThenShareOneThreadAndEveryThreadRunsAnywhere) {
  const int processors = ProcessorsAllowed();
  const std::ptrdiff_t before = ThreadsOfThisProcess();
  UseOnePaintThread();
  UseOnePaintThread();  // the pool is made: nothing more
  EXPECT_EQ(ProcessorsAllowed(), processors);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    EXPECT_EQ(ProcessorsAllowed(static_cast<pid_t>(std::stol(entry.path().filename().string()))), processors);
  const std::ptrdiff_t after = ThreadsOfThisProcess();
  EXPECT_LE(after, before + 1);
  const QImage first = TallGradient();
  const QImage second = TallGradient();
  EXPECT_EQ(ThreadsOfThisProcess(), after);
  // Every band is drawn.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.pixel(0, 2047), first.pixel(0, 0));
  EXPECT_NE(first.pixel(15, 2047), first.pixel(0, 2047));
}

}  // namespace
}  // namespace wb::gui
