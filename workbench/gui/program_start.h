#pragma once
// How the programs start, the benchmarks' windows as the programs do: the application
// object made while the system's font configuration is read on a thread of its own,
// the raster painter's pool of one thread, and the main window shown maximised.
#include <QApplication>

#include "workbench/gui/font_configuration.h"

class QWidget;

namespace wb::gui {

class ProgramApplication {
 public:
  // name: the application's name (none when null). argc must outlive the object.
  ProgramApplication(int& argc, char** argv, const char* name = nullptr);
  ProgramApplication(const ProgramApplication&) = delete;
  ProgramApplication& operator=(const ProgramApplication&) = delete;

 private:
  // Made first: the fonts are read while the application object is made.
  FontConfigurationReader fonts_;
  QApplication application_;
};

// Shows the main window maximised. Without a window manager "maximised" means
// nothing, so it first takes the screen's available area.
void ShowMainWindow(QWidget& window);

}  // namespace wb::gui
