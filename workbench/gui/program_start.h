#pragma once
// How the programs start, the benchmarks' windows as the programs do: the application
// object made while the system's font configuration is read on a thread of its own,
// the raster painter's pool of one thread, and the main window shown maximised; a
// program tells when it cannot start for want of memory.
#include <QApplication>
#include <functional>
#include <memory>

#include "workbench/core/platform.h"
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

// Makes the program's main window with the beeper and the process ender it is given.
using MakeMainWindow = std::function<std::unique_ptr<QWidget>(Beeper& beeper, ProcessEnder& ender)>;

// Makes the main window with the program's beeper (QtBeeper) and process ender
// (ImmediateProcessEnder), shows it and runs the application's loop until it ends,
// each step through Dispatch with boxes; returns the loop's exit status. When the
// window cannot be made for want of memory, boxes show StartOutOfMemoryMessage; a
// window that was not made gives 0.
int RunMainWindow(MessageBoxes& boxes, const MakeMainWindow& make);

}  // namespace wb::gui
