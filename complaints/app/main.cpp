// brannoc: the complaints report workbench.
#include <QApplication>
#include <filesystem>
#include <memory>

#include "complaints/app/form1.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/program_start.h"

int main(int argc, char* argv[]) {
  constexpr const char* kProgram = "brannoc";
  wb::gui::ProgramApplication application(argc, argv, kProgram);

  // The working folder is the program's folder, fixed once here.
  const std::filesystem::path workFolder = QApplication::applicationDirPath().toStdString();
  // Relative paths used later resolve in the program's folder from here on.
  std::filesystem::current_path(workFolder);

  wb::SystemClock clock;
  wb::gui::QtMessageBoxes boxes(nullptr);

  // The main window is only built inside this callback. clock and boxes are locals of main
  // captured by reference, so they stay alive until main returns.
  return wb::gui::RunAloneOnFolder(workFolder, kProgram, boxes, [&] {
    return wb::gui::RunMainWindow(boxes, [&](wb::Beeper& beeper, wb::ProcessEnder& ender) {
      return std::make_unique<brannoc::TForm1>(brannoc::FormServices{workFolder, &clock, &beeper, nullptr, &ender});
    });
  });
}
