// brannoc: the complaints report workbench.
#include <QApplication>
#include <filesystem>

#include "complaints/app/form1.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/program_start.h"

int main(int argc, char* argv[]) {
  wb::gui::ProgramApplication application(argc, argv, "brannoc");

  // The working folder is the program's folder, fixed once here.
  const std::filesystem::path workFolder = QApplication::applicationDirPath().toStdString();
  std::filesystem::current_path(workFolder);

  wb::SystemClock clock;
  wb::gui::QtBeeper beeper;
  wb::gui::ImmediateProcessEnder ender(beeper);
  wb::gui::QtMessageBoxes boxes(nullptr);

  int result = 0;
  wb::gui::Dispatch(
      [&] {
        brannoc::FormServices services{workFolder, &clock, &beeper, nullptr, &ender};
        brannoc::TForm1 form(services);
        wb::gui::ShowMainWindow(form);
        result = QApplication::exec();
      },
      boxes);
  return result;
}
