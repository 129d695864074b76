#pragma once
// The X server the benchmarks show their windows on, as the users' desktops do (X11):
// an Xvfb of the benchmark's own with one 1920x1080 screen, and the environment that
// starts a program on it with the xcb platform.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// An X server of the benchmark's own, with one 1920x1080 screen; ended with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) {
      std::perror("pipe");
      std::exit(1);
    }
    // Xvfb writes its display number into the pipe once it takes clients.
    const std::string fd = std::to_string(ready[1]);
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (spawned != 0) {
      std::fprintf(stderr, "Xvfb cannot be started (scripts/setup.sh installs it)\n");
      std::exit(1);
    }
    char number[32] = {};
    std::size_t got = 0;
    for (ssize_t n; got < sizeof number - 1 && (n = ::read(ready[0], number + got, sizeof number - 1 - got)) > 0;)
      got += static_cast<std::size_t>(n);
    ::close(ready[0]);
    if (got == 0) {
      std::fprintf(stderr, "Xvfb did not start\n");
      std::exit(1);
    }
    display_ = ":" + std::to_string(std::atoi(number));
  }
  ~VirtualDisplay() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& name() const { return display_; }

  // This process's environment for a program started on this display: DISPLAY names
  // it and the platform is xcb, whatever this process's own say; no Wayland display.
  std::vector<std::string> Environment() const {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
          std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
        env.emplace_back(*e);
    env.push_back("DISPLAY=" + display_);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
  }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

// env as a process is started with it: its entries, then a null.
inline std::vector<char*> EnvironmentBlock(std::vector<std::string>& env) {
  std::vector<char*> block;
  for (std::string& e : env) block.push_back(e.data());
  block.push_back(nullptr);
  return block;
}

}  // namespace bench
