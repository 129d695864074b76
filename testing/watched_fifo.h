#pragma once
// A FIFO where a test expects a plain file, and a watch that frees a reader stuck on
// it, so that a program that waits for a writer fails the test instead of hanging it:
// once the time allowed has passed, the watch opens the FIFO for writing and closes it
// again, again and again until it ends (a reader waiting in its open goes on and reads
// an end of file), and counts that it had to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>

namespace testing_fakes {

class WatchedFifo {
 public:
  explicit WatchedFifo(std::filesystem::path path, std::chrono::seconds allowed = std::chrono::seconds(30))
      : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path_.string());
    watch_ = std::jthread([this, allowed](std::stop_token stop) {
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      never.wait_for(lock, stop, allowed, [] { return false; });
      while (!stop.stop_requested()) {
        // Without a reader the open fails at once (ENXIO) and frees nobody; a plain
        // file saved in the FIFO's place is left alone.
        struct stat st{};
        const int fd = ::stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)
                           ? ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                           : -1;
        if (fd >= 0) {
          freed_ = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  WatchedFifo(const WatchedFifo&) = delete;
  WatchedFifo& operator=(const WatchedFifo&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Whether a reader had to be freed: something waited on the FIFO.
  bool FreedAReader() const { return freed_; }

 private:
  std::filesystem::path path_;
  std::atomic<bool> freed_ = false;
  std::jthread watch_;  // last: it ends before the rest goes
};

}  // namespace testing_fakes
