// brannoc: the complaints report workbench.
#include <QApplication>
#include <QScreen>
#include <filesystem>

#include "complaints/app/form1.h"
#include "workbench/gui/backing_image.h"
#include "workbench/gui/dispatcher.h"
#include "workbench/gui/font_configuration.h"
#include "workbench/gui/message_boxes.h"
#include "workbench/gui/paint_threads.h"

int main(int argc, char* argv[]) {
  // The fonts are read while the application object is made.
  wb::gui::FontConfigurationReader fonts;
  QApplication application(argc, argv);
  fonts.Wait();
  wb::gui::UseOnePaintThread();
  QApplication::setApplicationName("brannoc");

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
        // Without a window manager "maximised" means nothing: take the screen.
        if (const QScreen* screen = form.screen()) form.setGeometry(screen->availableGeometry());
        form.showMaximized();
        wb::gui::UseLargePagesForBackingImage(form);
        result = QApplication::exec();
      },
      boxes);
  return result;
}
