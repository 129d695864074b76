#pragma once
// How the programs start, the benchmarks' windows as the programs do: the application
// object made while the system's font configuration is read on a thread of its own,
// the raster painter's pool of one thread, and the main window shown maximised. A
// program runs alone on its working folder, and tells when it cannot start for want
// of memory.
#include <QApplication>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// The exit status of a copy of a program that found its working folder taken by
// another copy of it.
inline constexpr int kFolderTakenExitStatus = 3;
// How long a copy waits for the folder before it gives up: long enough for a copy
// that is ending (the one that started it after an update, say) to let go of it.
inline constexpr std::chrono::milliseconds kFolderTakenWait{2000};

// The lock file of the program named program in its working folder: hidden, one name
// for each program, so that the two programs may work on one folder side by side.
std::string FolderLockFileName(std::string_view program);
// What a copy that found its working folder taken says.
std::string FolderTakenMessage(const std::filesystem::path& folder);

// Runs run (the program's whole work on folder) and returns its result, while the
// program named program holds its lock on folder. When another copy of it holds the
// folder, shows FolderTakenMessage in boxes and returns kFolderTakenExitStatus without
// running run: the copy writes and removes nothing in the folder. Where the lock
// cannot be had (a file system that cannot lock, a folder that takes no lock file),
// run runs all the same.
int RunAloneOnFolder(const std::filesystem::path& folder, std::string_view program, MessageBoxes& boxes,
                     const std::function<int()>& run);

// Lets go of the working folder's lock that RunAloneOnFolder holds, so that the new
// build a program starts after an update finds the folder free at once instead of
// waiting for this copy to end; nothing when no lock is held.
void LetGoOfFolder();
// Takes the folder's lock let go of again (the new build did not start), without
// waiting.
void TakeFolderAgain();

// Makes the program's main window with the beeper and the process ender it is given.
using MakeMainWindow = std::function<std::unique_ptr<QWidget>(Beeper& beeper, ProcessEnder& ender)>;

// Makes the main window with the program's beeper (QtBeeper) and process ender
// (ImmediateProcessEnder), shows it and runs the application's loop until it ends,
// each step through Dispatch with boxes, the process's memory reserve taken first
// (TakeMemoryReserve, for the out-of-memory messages); returns the loop's exit
// status. When the window cannot be made for want of memory, boxes show
// StartOutOfMemoryMessage; a window that was not made gives 0.
int RunMainWindow(MessageBoxes& boxes, const MakeMainWindow& make);

}  // namespace wb::gui
