#pragma once
// The main window as the self-update sees it (wb::UpdateHost): what the download
// locks and shows is the program's, given as callbacks; starting the new build and
// ending the program are the same for both programs. The requests themselves run
// under the freeze guard (workbench/gui/transfer_guard.h), which keeps the window
// painting.
#include <QProgressBar>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "workbench/core/platform.h"
#include "workbench/core/self_update.h"

namespace wb::gui {

class CommandTable;
class ReportGridWidget;
class UnitSelector;

struct UpdateWindowParts {
  // Disables (true) or enables again (false) the commands the download locks.
  std::function<void(bool locked)> setLocked;
  // Shows (true) or hides the download's progress.
  std::function<void(bool shown)> showProgress;
  // The progress: the expected byte count (-1: unknown), the bytes so far.
  std::function<void(std::int64_t expected)> workBegin;
  std::function<void(std::int64_t soFar)> work;
  // Told to the user when the window is unlocked with no new build; empty: nothing.
  std::string goOnText;
  // Seams for the tests; unset: a detached process in the program's folder, and the
  // normal end of the message loop (no close handler runs).
  std::function<bool(const std::filesystem::path&)> startProgram;
  std::function<void()> terminate;
};

// The download's progress on a progress bar, which takes the low 32 bits of a byte
// count: the expected count is the maximum (an unknown length, -1, leaves the bar
// busy), the bytes so far the value.
void ShowDownloadBegin(QProgressBar& bar, std::int64_t expected);
void ShowDownloadWork(QProgressBar& bar, std::int64_t soFar);
// Names the bar for assistive technology by what it shows: the program's new build
// being downloaded.
void NameDownloadProgress(QProgressBar& bar);

class KeptKeys;

class WindowUpdateHost final : public wb::UpdateHost {
 public:
  // keys, when given, are the keys kept while the size request ran: the download's
  // lock drops them.
  WindowUpdateHost(UpdateWindowParts parts, MessageBoxes& boxes, KeptKeys* keys = nullptr);

  void Lock() override;
  void Unlock() override;
  void Withdraw() override;
  void WorkBegin(std::int64_t expected) override;
  void Work(std::int64_t soFar) override;
  bool StartProgram(const std::filesystem::path& program) override;
  void Terminate() override;

 private:
  UpdateWindowParts parts_;
  MessageBoxes& boxes_;
  KeptKeys* keys_;
};

// The seams of a window's self-update; unset: HTTPS through libcurl, the public key
// the settings file names, a process of its own, the normal end of the message loop.
struct UpdateSeams {
  wb::HttpTransport* http = nullptr;
  const wb::SignatureCheck* signatures = nullptr;
  std::function<bool(const std::filesystem::path&)> startProgram;
  std::function<void()> terminate;
};

// What one program's window gives its self-update.
struct WindowUpdate {
  std::string_view program;  // names the program when no check can run
  UpdateFiles files;
  std::string proxy;  // the proxy the requests go through ("host:port"); empty: none
  UpdateWindowParts parts;  // startProgram and terminate come from the seams
};

// The update of the settings in a program's window: every request under the freeze
// guard, so that the window stays alive meanwhile; a request to close the window
// gives the requests up (nothing of the download stays) and the close follows. When no check can run the reason
// goes to standard error; a failure of the update is thrown (std::runtime_error) for
// the window's error display. The keys typed until the size request has its answer
// are kept (KeptKeys) and reach the window in their order when the check ends without
// a download; a download, which locks the window, drops them, as it drops the keys
// typed while it runs.
void RunWindowUpdate(const UpdateSettings& update, WindowUpdate window, const UpdateSeams& seams,
                     MessageBoxes& boxes);

// What a download locks in both programs: the menu items given, the grid and the unit
// selector.
std::function<void(bool locked)> LockWhileDownloading(CommandTable& menu, std::span<const std::string_view> items,
                                                      ReportGridWidget& grid, UnitSelector& selector);
// Shows the widget on top while the download runs, and hides it again.
std::function<void(bool shown)> ShowWhileDownloading(QWidget& widget);

}  // namespace wb::gui
