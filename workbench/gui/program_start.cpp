#include "workbench/gui/program_start.h"

#include <QScreen>
#include <QWidget>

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

}  // namespace wb::gui
