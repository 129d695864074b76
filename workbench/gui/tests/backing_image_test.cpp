#include "workbench/gui/backing_image.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace wb::gui {
namespace {

// A window with a child that draws a gradient and a label, counting its paints.
class Window : public QWidget {
 public:
  Window() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Cədvəl 1 — hesabat", this));
    layout->addStretch();
  }
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::darkCyan);
    painter.fillRect(rect().adjusted(10, 40, -10, -10), gradient);
  }
};

// Shows the window at the size and waits until it has been painted at it.
void ShowPainted(Window& window, QSize size, bool largePages) {
  const int before = window.paints;
  window.resize(size);
  if (!window.isVisible()) {
    window.show();
    if (largePages) UseLargePagesForBackingImage(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints > before && window.backingStore()->size() == size; }));
}

QImage BackingImage(QWidget& window) {
  const QPaintDevice* device = window.backingStore()->paintDevice();
  EXPECT_EQ(device->devType(), QInternal::Image);
  return *static_cast<const QImage*>(device);
}

// The flags of the memory mapping that holds the middle of the window's backing image,
// as the system lists them ("hg": large pages asked for).
std::string FlagsOfBackingImage(QWidget& window) {
  const QImage image = BackingImage(window);
  const auto middle = reinterpret_cast<std::uintptr_t>(image.constBits()) + static_cast<std::uintptr_t>(image.sizeInBytes()) / 2;
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= middle && middle < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line.substr(8) + " ";
    }
  }
  return "";
}

TEST(UseLargePagesForBackingImage, TheImageIsAskedInLargePagesAtEverySizeAndDrawnAsBefore) {
  Window plain, large;
  for (const QSize size : {QSize(640, 480), QSize(700, 560)}) {
    SCOPED_TRACE(size.width());
    ShowPainted(plain, size, false);
    ShowPainted(large, size, true);
    EXPECT_EQ(FlagsOfBackingImage(plain).find(" hg "), std::string::npos);
    EXPECT_NE(FlagsOfBackingImage(large).find(" hg "), std::string::npos);
    // The whole window is drawn, as it is without.
    EXPECT_EQ(BackingImage(large), BackingImage(plain));
    EXPECT_EQ(BackingImage(large).size(), size);
  }
}

}  // namespace
}  // namespace wb::gui
