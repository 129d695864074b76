// Start-up of tervalo to its first idle moment beside a bare Qt main window with a
// menu bar, each timed whole-process (start to exit) and offscreen.
//
//   startup_bench [tmpfs-base] [unused] [runs]
//
// Each run starts this program twice more: once as the window (the real TForm1 with
// the tests' fakes in a working folder holding 88 units' files, shown as the program
// shows it) and once as the bare window; each child leaves its event loop at the
// first moment it has nothing left to do.
#include <spawn.h>
#include <sys/wait.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <string>

#include "statistics/bench/bench_form.h"

extern char** environ;

namespace {

using namespace tervalo;

int QuitWhenIdle() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
  return QApplication::exec();
}

int FormChild(int argc, char** argv, const std::filesystem::path& folder) {
  QApplication application(argc, argv);
  testing_fakes::FakeClock clock;
  clock.date = bench_form::kToday;
  testing_fakes::FakeBeeper beeper;
  testing_fakes::FakeMessageBoxes boxes;
  testing_fakes::FakeProcessEnder ender;
  FormServices services{folder, wb::NumberFormat{'.'}, &clock, &beeper, &boxes, &ender};
  TForm1 form(services);
  if (const QScreen* screen = form.screen()) form.setGeometry(screen->availableGeometry());
  form.showMaximized();
  return QuitWhenIdle();
}

int BareChild(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("Forma- 1-EM")->addAction("Cədvəl 1");
  window.setCentralWidget(new QWidget);
  if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QuitWhenIdle();
}

double TimeChild(const std::vector<std::string>& arguments) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> args;
  args.push_back(const_cast<char*>(self.c_str()));
  for (const std::string& a : arguments) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = bench::Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args.data(), environ) != 0) std::exit(1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return bench::Milliseconds(bench::Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  bench_form::UseOffscreenPlatform();
  if (argc > 2 && std::string(argv[1]) == "--form") return FormChild(1, argv, argv[2]);
  if (argc > 1 && std::string(argv[1]) == "--bare") return BareChild(1, argv);

  const int runs = bench::Runs(argc, argv, 15);
  bench::Folder folder(bench::Places(argc, argv)[0].base, "startup");
  for (int unit = 1; unit <= 88; ++unit) bench_form::WriteUnit(folder.path(), unit, bench_form::Figures::Scattered, false);

  std::vector<double> form, bare;
  for (int run = 0; run <= runs; ++run) {
    const double f = TimeChild({"--form", folder.path().string()});
    const double b = TimeChild({"--bare"});
    if (run == 0) continue;  // the first pair warms the caches
    form.push_back(f);
    bare.push_back(b);
  }
  std::printf("start-up to the first idle moment, whole process\n");
  bench::PrintHeader("", runs);
  bench::PrintRow("tervalo's window", form);
  bench::PrintRow("bare main window with a menu bar", bare);
  bench::PrintRatio("ratio", form, bare);
  return 0;
}
