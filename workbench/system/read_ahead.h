#pragma once
// Reading a list of data files on threads of their own, ahead of the one who takes
// them: the next files are read while the one before is worked on, two at a time
// where the machine has the processors for it. Each file is read once, as
// ReadDataFile reads it, and taken in the list's order; the buffers and the threads
// stay for the next list.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "workbench/system/present_memory.h"

namespace wb {

class ReadAhead {
 public:
  // Every file is read into a buffer of bytes bytes, by readers threads (at least
  // one; by default two where the process may run on three processors or more).
  explicit ReadAhead(std::size_t bytes, int readers = DefaultReaders());
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  std::size_t bytes() const { return bytes_; }

  // Makes the buffers and starts the threads, as the first Start would; they wait
  // for a list.
  void Prepare();

  // Starts reading files in order; an empty path is passed over. A list still under
  // way is stopped first.
  void Start(std::vector<std::filesystem::path> files);

  struct File {
    std::span<const std::byte> bytes;  // the buffer as ReadDataFile fills it; empty for a path passed over
    bool opened = false;               // ReadDataFile's answer
  };
  // The next file of the list, once it is read. Its bytes stay until the next Take or
  // Stop. An exception of the read comes out here.
  File Take();

  // Reads nothing more of the list; returns when no read is under way.
  void Stop();

  // Whether reading ahead can pay: the process may run on two processors or more (its
  // affinity mask). Otherwise the reads had better be made on the spot, where they
  // cost no hand-over between threads.
  static bool HasSecondProcessor();

  // Two readers where the process may run on three processors or more, else one:
  // each reader and the taker may then have a processor of their own.
  static int DefaultReaders();

  // The name of its threads, as the system shows them.
  static constexpr char kThreadName[] = "read-ahead";

  // The files its threads have read since it was made.
  std::size_t FilesRead() const { return filesRead_.load(std::memory_order_relaxed); }

 private:
  void Work();
  void PrepareLocked();   // under mutex_
  bool Readable() const;  // under mutex_

  const std::size_t bytes_;
  const std::size_t readers_;
  // Files read ahead of the one taken, at most: enough that a reader woken late (a
  // thread woken on another processor can take a while) rarely keeps the taker waiting.
  static constexpr std::size_t kAhead = 4;
  const std::size_t depth_;  // buffers: one taken, kAhead (at least one for each reader) read ahead
  std::vector<Block> buffers_;
  // For each buffer: the file of the list it holds once read, counted from 1 (0:
  // none yet), whether it opened, and the exception its read threw.
  std::vector<std::size_t> holds_;
  std::vector<char> opened_;
  std::vector<std::exception_ptr> failed_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::filesystem::path> files_;
  std::size_t next_ = 0;       // the next file a thread reads
  std::atomic<std::size_t> filesRead_{0};
  std::size_t released_ = 0;   // files whose buffers the taker has done with
  std::size_t taken_ = 0;      // files taken (the taker's own count)
  std::size_t list_ = 0;       // counts the lists started, so a stopped read is dropped
  std::size_t reading_ = 0;    // reads under way
  bool active_ = false;
  bool waiting_ = false;       // the taker waits for a read
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace wb
