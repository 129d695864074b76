// tervalo: the statistical report workbench.
#include <QApplication>
#include <QLocale>
#include <filesystem>
#include <memory>

#include "statistics/app/form1.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/program_start.h"

int main(int argc, char* argv[]) {
  constexpr const char* kProgram = "tervalo";
  wb::gui::ProgramApplication application(argc, argv, kProgram);

  // The working folder is the program's folder, fixed once here.
  const std::filesystem::path workFolder = QApplication::applicationDirPath().toStdString();
  // Relative file names used later resolve against the program's folder.
  std::filesystem::current_path(workFolder);

  const QString point = QLocale::system().decimalPoint();
  wb::NumberFormat format;
  // Only a single-character ASCII separator from the system locale is taken. Any other separator
  // leaves the NumberFormat default in place.
  if (point.size() == 1 && point[0].unicode() < 0x80) format.decimalSeparator = static_cast<char>(point[0].unicode());

  wb::SystemClock clock;
  wb::gui::QtMessageBoxes boxes(nullptr);

  // The main window is created only inside RunAloneOnFolder's callback. Its services capture the
  // folder, the format and the clock by reference, so they must outlive the run.
  return wb::gui::RunAloneOnFolder(workFolder, kProgram, boxes, [&] {
    return wb::gui::RunMainWindow(boxes, [&](wb::Beeper& beeper, wb::ProcessEnder& ender) {
      return std::make_unique<tervalo::TForm1>(
          tervalo::FormServices{workFolder, format, &clock, &beeper, nullptr, &ender});
    });
  });
}
