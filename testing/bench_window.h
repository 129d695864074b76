#pragma once
// The window side of the benchmarks: a 1920x1080 offscreen screen, the window shown
// maximised on it, a command timed until the window has drawn its result, and the
// full repaint that is part of every command's floor.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/bench_support.h"
#include "workbench/gui/program_start.h"

namespace bench {

// Runs on the offscreen platform with one 1920x1080 screen, unless a platform is
// named. Call before the QApplication is made.
inline void UseFullHdOffscreenScreen() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "bench-screen-1920x1080.json";
  if (FILE* out = std::fopen(config.c_str(), "w")) {
    std::fputs("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1080,"
               " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
               out);
    std::fclose(out);
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
}

// Lets the window take what is pending (the events a command posted, its layout and
// the paint of what it changed), until nothing is left.
inline void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

inline void ShowMaximised(QWidget& window) {
  wb::gui::ShowMainWindow(window);  // as the programs show theirs
  window.activateWindow();
  Settle();
  if (window.width() < 1900) std::fprintf(stderr, "the window is %dx%d, not maximised\n", window.width(), window.height());
}

// A command chosen by the user, timed until the window has drawn what it left.
template <typename F>
double TimeToDrawn(F&& command) {
  return Time([&] {
    command();
    Settle();
  });
}

// One full repaint of the window with nothing changed.
inline double FullRepaint(QWidget& window) {
  Settle();
  return Time([&] { window.repaint(); });
}

}  // namespace bench
