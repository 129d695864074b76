/*
 * Ties the update process to a window. ActivationWatch calls a callback each time its window is
 * activated. Two helpers feed 64-bit download counts into a QProgressBar. WindowUpdateHost passes
 * the update's lock, progress, program start and termination to the optional callbacks in
 * UpdateWindowParts, and falls back to QProcess and QCoreApplication when a callback is empty.
 */
#include "workbench/gui/update_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <utility>

namespace wb::gui {

ActivationWatch::ActivationWatch(QObject* window, std::function<void()> onActivate)
    : QObject(window), onActivate_(std::move(onActivate)) {
  // The watch is the window's child, so it is deleted with the window, and it sees the window's
  // events before the window does.
  window->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::WindowActivate) onActivate_();
  // Returning false lets every event reach the window unchanged.
  return false;
}

namespace {

// The low 32 bits of a count, as the progress bar takes it.
int Low32(std::int64_t count) {
  // Going through the unsigned types keeps just the low 32 bits: 0x1'0000'0005 gives 5, and
  // 3,000,000,000 wraps to a negative int.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(count)));
}

}  // namespace

// An unknown length (-1) or a negative low half is clamped to a maximum of 0, a range QProgressBar
// shows as a busy indicator.
void ShowDownloadBegin(QProgressBar& bar, std::int64_t expected) { bar.setRange(0, std::max(0, Low32(expected))); }

void ShowDownloadWork(QProgressBar& bar, std::int64_t soFar) { bar.setValue(Low32(soFar)); }

WindowUpdateHost::WindowUpdateHost(UpdateWindowParts parts, MessageBoxes& boxes)
    : parts_(std::move(parts)), boxes_(boxes) {}

void WindowUpdateHost::Lock() {
  if (parts_.setLocked) parts_.setLocked(true);
  if (parts_.showProgress) parts_.showProgress(true);
}

void WindowUpdateHost::Unlock() {
  if (parts_.showProgress) parts_.showProgress(false);
  // The go-on text is shown after the progress is hidden but while the window is still locked.
  if (!parts_.goOnText.empty()) boxes_.Show(parts_.goOnText);
  if (parts_.setLocked) parts_.setLocked(false);
}

void WindowUpdateHost::WorkBegin(std::int64_t expected) {
  if (parts_.workBegin) parts_.workBegin(expected);
}

void WindowUpdateHost::Work(std::int64_t soFar) {
  if (parts_.work) parts_.work(soFar);
}

bool WindowUpdateHost::StartProgram(const std::filesystem::path& program) {
  if (parts_.startProgram) return parts_.startProgram(program);
  // With no callback, the program starts detached, with no arguments and its own folder as working
  // directory; false when it could not be started.
  return QProcess::startDetached(QString::fromStdString(program.string()), {},
                                 QString::fromStdString(program.parent_path().string()));
}

void WindowUpdateHost::Terminate() {
  if (parts_.terminate) {
    parts_.terminate();
    return;
  }
  QCoreApplication::exit(0);
}

}  // namespace wb::gui
