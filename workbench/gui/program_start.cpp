/*
 * Starts a program: builds the application while fonts are read, shows the main window across the
 * screen, and keeps one copy per working folder. RunAloneOnFolder puts its lock in a file-level
 * pointer for the time that run takes, so that LetGoOfFolder and TakeFolderAgain can reach it from
 * anywhere. RunMainWindow makes the window and runs the event loop, each through Dispatch, and
 * reports a window that could not be made for lack of memory.
 */
#include "workbench/gui/program_start.h"

#include <QScreen>
#include <QWidget>
#include <new>
#include <optional>
#include <utility>

#include "workbench/system/folder_lock.h"
#include "workbench/system/memory_reserve.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/paint_threads.h"

namespace wb::gui {
namespace {

// The lock RunAloneOnFolder holds while the program runs.
FolderLock* folderLock = nullptr;

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv, const char* name) : application_(argc, argv) {
  // fonts_ is built before application_ by member order; only after the application exists does
  // the constructor wait for the font reading to finish.
  fonts_.Wait();
  UseOnePaintThread();
  if (name != nullptr) QApplication::setApplicationName(name);
}

void ShowMainWindow(QWidget& window) {
  // The window takes the screen's available area first; a window with no screen skips this.
  if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
}

// For example, "prog" gives ".prog.lock".
std::string FolderLockFileName(std::string_view program) { return "." + std::string(program) + ".lock"; }

std::string FolderTakenMessage(const std::filesystem::path& folder) {
  return "Proqramın başqa nüsxəsi bu qovluqda artıq işləyir: " + folder.string() +
         ". Bu nüsxə heç nə yazmadan bağlanır.";
}

int RunAloneOnFolder(const std::filesystem::path& folder, std::string_view program, MessageBoxes& boxes,
                     const std::function<int()>& run) {
  FolderLock lock(folder, FolderLockFileName(program), kFolderTakenWait);
  if (lock.state() == FolderLock::State::Taken) {
    boxes.Show(FolderTakenMessage(folder));
    return kFolderTakenExitStatus;
  }
  // Publishes this lock and keeps the outer one, and Restore puts it back even if run throws, so
  // nested calls unwind correctly.
  FolderLock* const outer = std::exchange(folderLock, &lock);
  struct Restore {
    FolderLock* outer;
    ~Restore() { folderLock = outer; }
  } restore{outer};
  return run();
}

void LetGoOfFolder() {
  if (folderLock != nullptr) folderLock->LetGo();
}

void TakeFolderAgain() {
  if (folderLock != nullptr) folderLock->TakeAgain();
}

int RunMainWindow(MessageBoxes& boxes, const MakeMainWindow& make) {
  std::optional<QtBeeper> beeper;
  std::optional<ImmediateProcessEnder> ender;
  std::unique_ptr<QWidget> window;  // gone before the beeper and the ender it was given
  // Room for the message of a command that runs out of memory (Dispatch).
  TakeMemoryReserve();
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
  if (outOfMemory) {
    const MemoryReserveGivenBack room;
    boxes.Show(StartOutOfMemoryMessage());
  }
  // No event loop is run unless the window was made and shown.
  if (!made || outOfMemory) return 0;
  int result = 0;
  Dispatch([&] { result = QApplication::exec(); }, boxes);
  return result;
}

}  // namespace wb::gui
