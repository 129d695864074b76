/*
 * Adapts a main window to the self-update host and runs one update check. WindowUpdateHost
 * forwards lock, progress and unlock events to the callbacks in UpdateWindowParts, skipping unset
 * ones, and starts the new build or ends the program through seams or Qt defaults. RunWindowUpdate
 * builds that host with a KeptKeys buffer and a freeze guard, then reports the check's outcome.
 */
#include "workbench/window_net/update_window.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "workbench/core/transport_module.h"
#include "workbench/gui/command_table.h"
#include "workbench/gui/program_start.h"
#include "workbench/gui/qt_text.h"
#include "workbench/gui/report_grid_widget.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/gui/unit_selector.h"

namespace wb::gui {

namespace {

// The low 32 bits of a count, as the progress bar takes it.
int Low32(std::int64_t count) {
  // Going through uint64 and uint32 keeps only the low bits: 2^32+7 gives 7, and 3,000,000,000
  // comes out negative.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(count)));
}

}  // namespace

// A negative low part clamps to 0, and a 0..0 range shows the bar busy: -1 gives Low32 -1, so the
// maximum is 0.
void ShowDownloadBegin(QProgressBar& bar, std::int64_t expected) { bar.setRange(0, std::max(0, Low32(expected))); }

void ShowDownloadWork(QProgressBar& bar, std::int64_t soFar) { bar.setValue(Low32(soFar)); }

void NameDownloadProgress(QProgressBar& bar) { bar.setAccessibleName(FromUtf8("Proqramın yeni versiyası yüklənir")); }

WindowUpdateHost::WindowUpdateHost(UpdateWindowParts parts, MessageBoxes& boxes, KeptKeys* keys)
    : parts_(std::move(parts)), boxes_(boxes), keys_(keys) {}

void WindowUpdateHost::Lock() {
  // The window is about to be locked for the download and then, as a rule, replaced
  // by the new build: what was typed before goes as what is typed during it.
  if (keys_ != nullptr) keys_->Drop();
  // Keys are dropped before locking, so nothing typed earlier reaches the window after the
  // download.
  if (parts_.setLocked) parts_.setLocked(true);
  if (parts_.showProgress) parts_.showProgress(true);
}

void WindowUpdateHost::Unlock() {
  if (parts_.showProgress) parts_.showProgress(false);
  // The message is shown while still locked, and the commands come back only afterwards.
  if (!parts_.goOnText.empty()) boxes_.Show(parts_.goOnText);
  if (parts_.setLocked) parts_.setLocked(false);
}

// Like Unlock but silent: no goOnText message is shown.
void WindowUpdateHost::Withdraw() {
  if (parts_.showProgress) parts_.showProgress(false);
  if (parts_.setLocked) parts_.setLocked(false);
}

void WindowUpdateHost::WorkBegin(std::int64_t expected) {
  if (parts_.workBegin) parts_.workBegin(expected);
}

void WindowUpdateHost::Work(std::int64_t soFar) {
  if (parts_.work) parts_.work(soFar);
}

bool WindowUpdateHost::StartProgram(const std::filesystem::path& program) {
  // The new build takes the folder as it starts, while this copy is still ending.
  LetGoOfFolder();
  const bool started = parts_.startProgram
                           ? parts_.startProgram(program)
                           : QProcess::startDetached(QString::fromStdString(program.string()), {},
                                                     QString::fromStdString(program.parent_path().string()));
  // On failure the folder is taken back, since this copy keeps running.
  if (!started) TakeFolderAgain();
  return started;
}

void WindowUpdateHost::Terminate() {
  if (parts_.terminate) {
    parts_.terminate();
    return;
  }
  // Ends the event loop with status 0, so no close handler runs.
  QCoreApplication::exit(0);
}

void RunWindowUpdate(const UpdateSettings& update, WindowUpdate window, const UpdateSeams& seams,
                     MessageBoxes& boxes) {
  // The seams replace any startProgram or terminate already in the parts.
  window.parts.startProgram = seams.startProgram;
  window.parts.terminate = seams.terminate;
  KeptKeys keys;  // released when the check ends: the keys then reach the window
  WindowUpdateHost host(std::move(window.parts), boxes, &keys);
  std::string skipped;
  WindowTransferGuard guard;
  const std::optional<UpdateResult> result =
      RunUpdateCheckInModule(update, window.files, window.proxy, seams.http, seams.signatures, &guard, host, skipped);
  // No result means no check ran, and skipped holds the reason.
  if (!result) {
    // %.*s with the size, because a string_view need not be null-terminated.
    std::fprintf(stderr, "%.*s: no update check: %s\n", static_cast<int>(window.program.size()),
                 window.program.data(), skipped.c_str());
    return;
  }
  if (!result->notice.empty())
    std::fprintf(stderr, "%.*s: update check: %s\n", static_cast<int>(window.program.size()), window.program.data(),
                 result->notice.c_str());
  // Any notice is printed first, then the error is thrown.
  if (!result->error.empty()) throw std::runtime_error(result->error);
}

std::function<void(bool locked)> LockWhileDownloading(CommandTable& menu, std::span<const std::string_view> items,
                                                      ReportGridWidget& grid, UnitSelector& selector) {
  // The menu, grid, selector and the array behind items are held by reference and must outlive the
  // returned function.
  return [&menu, items, &grid, &selector](bool locked) {
    for (const std::string_view item : items) menu.SetEnabled(item, !locked);
    grid.SetEnabled(!locked);
    selector.setEnabled(!locked);
  };
}

std::function<void(bool shown)> ShowWhileDownloading(QWidget& widget) {
  return [&widget](bool shown) {
    widget.setVisible(shown);
    // raise puts the widget above its siblings each time it is shown.
    if (shown) widget.raise();
  };
}

}  // namespace wb::gui
