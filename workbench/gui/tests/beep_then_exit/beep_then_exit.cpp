// For the beeper's tests: gives one beep and ends at once, as the programs end.
//
//   beep_then_exit server frequency-Hz duration-ms
#include <QApplication>
#include <string>

#include "workbench/gui/message_boxes.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 4) return 2;
  wb::gui::QtBeeper beeper(argv[1]);
  wb::gui::ImmediateProcessEnder ender(beeper);
  beeper.Beep(std::stoi(argv[2]), std::stoi(argv[3]));
  ender.Exit(-1);
  return 1;
}
