#include "workbench/gui/program_start.h"

#include <QScreen>
#include <QWidget>
#include <new>
#include <optional>

#include "workbench/gui/dispatcher.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/paint_threads.h"

namespace wb::gui {

ProgramApplication::ProgramApplication(int& argc, char** argv, const char* name) : application_(argc, argv) {
  fonts_.Wait();
  UseOnePaintThread();
  if (name != nullptr) QApplication::setApplicationName(name);
}

void ShowMainWindow(QWidget& window) {
  if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
}

int RunMainWindow(MessageBoxes& boxes, const MakeMainWindow& make) {
  std::optional<QtBeeper> beeper;
  std::optional<ImmediateProcessEnder> ender;
  std::unique_ptr<QWidget> window;  // gone before the beeper and the ender it was given
  bool outOfMemory = false;
  const bool made = Dispatch(
      [&] {
        try {
          beeper.emplace();
          ender.emplace(*beeper);
          window = make(*beeper, *ender);
          ShowMainWindow(*window);
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
        }
      },
      boxes);
  if (outOfMemory) boxes.Show(StartOutOfMemoryMessage());
  if (!made || outOfMemory) return 0;
  int result = 0;
  Dispatch([&] { result = QApplication::exec(); }, boxes);
  return result;
}

}  // namespace wb::gui
