#include "workbench/gui/backing_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <cstdint>

namespace wb::gui {

namespace {

// Asks for the whole pages of [data, data + bytes) in large pages.
void AdviseLargePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Watches the window for the two moments the toolkit paints it (an exposure of its
// platform window, a pending update) and makes its backing image first when its size
// is not the window's.
class LargeBackingImage final : public QObject {
 public:
  explicit LargeBackingImage(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) MakeImage();
    return false;
  }

 private:
  void MakeImage() {
    QBackingStore* store = window_.backingStore();
    const QWindow* handle = window_.windowHandle();
    if (store == nullptr || handle == nullptr || !handle->isExposed() || !window_.updatesEnabled() ||
        store->size() == window_.size())
      return;
    // The toolkit makes the image at the window's size just before it paints, and
    // fills it at once; made here, the toolkit finds it at its size and keeps it.
    store->resize(window_.size());
    const QPaintDevice* device = store->paintDevice();
    if (device != nullptr && device->devType() == QInternal::Image) {
      const auto* image = static_cast<const QImage*>(device);
      AdviseLargePages(image->constBits(), static_cast<std::size_t>(image->sizeInBytes()));
    }
    // The toolkit paints the whole window when it finds the image's size changed.
    window_.update();
  }

  QWidget& window_;
};

}  // namespace

void UseLargePagesForBackingImage(QWidget& window) {
  auto* watcher = new LargeBackingImage(window);
  window.installEventFilter(watcher);
  if (QWindow* handle = window.windowHandle()) handle->installEventFilter(watcher);
}

}  // namespace wb::gui
