#pragma once
// A benchmark's runs, each in a process of its own (RunSelf, bench_support.h): the
// process started for one run makes the application as the programs make theirs and
// does the run.
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/bench_window.h"
#include "workbench/gui/program_start.h"

namespace bench {

// Whether this process was started for one run: RunSelf was given "--run" and the
// run's own arguments.
inline bool IsRunProcess(int argc, char** argv) { return argc > 1 && std::string(argv[1]) == "--run"; }

// In a run's process: makes the application as the programs make theirs, on the X
// server RunSelf started this process on, and returns what run(the arguments after
// "--run") returns.
template <typename F>
int RunProcess(int argc, char** argv, F&& run) {
  wb::gui::ProgramApplication application(argc, argv);
  return run(std::vector<std::string>(argv + 2, argv + argc));
}

// In a run's process: command run twice in window, each just after its floor (the
// plain read of files, the synced writes of writes[i] bytes each in folder, a full
// repaint of the window), each printed for the process that started this one.
template <typename F>
void RunTwiceInWindow(QWidget& window, const std::vector<std::filesystem::path>& files,
                      const std::filesystem::path& folder, const std::vector<std::size_t> (&writes)[2], F&& command) {
  for (const std::vector<std::size_t>& sizes : writes) {
    RunFigures run;
    run.read = PlainRead(files);
    run.write = DurableWrites(folder, sizes);
    run.paint = FullRepaint(window);
    run.command = TimeToDrawn(command);
    PrintRun(run);
  }
}

// Starts runs processes of this program for one run each, with args after "--run",
// and adds what each printed to first and again (AddRuns). Returns what the last one
// printed.
inline std::string RunInProcesses(int runs, std::vector<std::string> args, Samples& first, Samples& again) {
  args.insert(args.begin(), "--run");
  std::string printed;
  for (int run = 0; run < runs; ++run) {
    printed = RunSelf(args);
    AddRuns(printed, first, again);
  }
  return printed;
}

}  // namespace bench
