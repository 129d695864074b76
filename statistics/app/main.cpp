// tervalo: the statistical report workbench.
#include <QApplication>
#include <QLocale>
#include <exception>
#include <filesystem>

#include "statistics/app/form1.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/program_start.h"

int main(int argc, char* argv[]) {
  wb::gui::ProgramApplication application(argc, argv, "tervalo");

  // The working folder is the program's folder, fixed once here.
  const std::filesystem::path workFolder = QApplication::applicationDirPath().toStdString();
  std::filesystem::current_path(workFolder);

  const QString point = QLocale::system().decimalPoint();
  wb::NumberFormat format;
  if (point.size() == 1 && point[0].unicode() < 0x80) format.decimalSeparator = static_cast<char>(point[0].unicode());

  wb::SystemClock clock;
  wb::gui::QtBeeper beeper;
  wb::gui::ImmediateProcessEnder ender(beeper);
  wb::gui::QtMessageBoxes boxes(nullptr);

  int result = 0;
  wb::gui::Dispatch(
      [&] {
        tervalo::FormServices services{workFolder, format, &clock, &beeper, nullptr, &ender};
        tervalo::TForm1 form(services);
        wb::gui::ShowMainWindow(form);
        result = QApplication::exec();
      },
      boxes);
  return result;
}
