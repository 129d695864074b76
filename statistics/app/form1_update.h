#pragma once
// The self-update part of the main window: the progress panel shown while a new build
// downloads, and the seams the update goes through. The tests reach them through
// TForm1::updating().
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string_view>

#include "statistics/app/form1.h"
#include "workbench/core/self_update.h"

namespace tervalo {

// The program file and the download beside it, in the program's folder.
inline constexpr std::string_view kUpdateProgramFile = "tervalo";
inline constexpr std::string_view kUpdateDownloadFile = "Project1.tmp";
// Label11's caption.
inline constexpr std::string_view kUpdateCaption = "Proqram təminatı yenilənir...  Xahiş edirik bir az gözləyin!";
// Shown when a download was made but not put in place.
inline constexpr std::string_view kUpdateGoOn = "Programdan istifade etmekde davam edin !!! ";

struct TForm1::Updating {
  QWidget* Panel2 = nullptr;
  QLabel* Label11 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTextEdit* Memo1 = nullptr;  // on the panel, never shown
  QLineEdit* Edit1 = nullptr;  // on the panel, never shown

  // The seams; unset: HTTPS through libcurl, the public key the settings file names,
  // a process of its own, the normal end of the message loop.
  wb::HttpTransport* http = nullptr;
  const wb::SignatureCheck* signatures = nullptr;
  std::function<bool(const std::filesystem::path&)> startProgram;
  std::function<void()> terminate;
};

}  // namespace tervalo
