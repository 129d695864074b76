// The yardstick of the start-up benchmark: a bare Qt main window with a menu bar,
// shown maximised, in a program that links Qt Widgets only.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("Forma- 1-EM")->addAction("Cədvəl 1");
  window.setCentralWidget(new QWidget);
  if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
