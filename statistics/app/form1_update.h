#pragma once
// The self-update part of the main window: the progress panel shown while a new build
// downloads, and the seams the update goes through. The tests reach them through
// TForm1::updating().
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>
#include <string_view>

#include "statistics/app/form1.h"
#include "workbench/window_net/update_window.h"

namespace tervalo {

// The program file and the download beside it, in the program's folder.
inline constexpr std::string_view kUpdateProgramFile = "tervalo";
inline constexpr std::string_view kUpdateDownloadFile = "Project1.tmp";
// Label11's caption.
inline constexpr std::string_view kUpdateCaption = "Proqram təminatı yenilənir...  Xahiş edirik bir az gözləyin!";
// Shown when a download was made but not put in place.
inline constexpr std::string_view kUpdateGoOn = "Programdan istifade etmekde davam edin !!! ";

// The seams the update goes through (wb::gui::UpdateSeams) and the panel.
struct TForm1::Updating : wb::gui::UpdateSeams {
  QWidget* Panel2 = nullptr;
  QLabel* Label11 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTextEdit* Memo1 = nullptr;  // on the panel, never shown
  QLineEdit* Edit1 = nullptr;  // on the panel, never shown
};

}  // namespace tervalo
