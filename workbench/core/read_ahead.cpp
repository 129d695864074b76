/*
 * Reads a list of files in order on one background thread into kDepth buffers used in turn, while
 * the caller takes the files one by one. File i lands in buffer i % kDepth. The reader stays at
 * most kDepth files ahead of the last file given back, and taking file i gives back file i - 1.
 * Start begins a list, Stop abandons it, and the thread lives until destruction.
 */
#include "workbench/core/read_ahead.h"

#include <sched.h>
#include <stdlib.h>

#include <utility>

#include "workbench/core/consolidation.h"
#include "workbench/core/present_memory.h"

namespace wb {
namespace {

// The processors this process may run on, counted once.
int Processors() {
  static const int processors = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts only the processors the affinity mask allows. If that call fails, it falls back to
    // the hardware count, which may be 0.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
  }();
  return processors;
}

}  // namespace

bool ReadAhead::SecondProcessorFree() {
  const int processors = Processors();
  if (processors < 2) return false;
  // The load of the last minute counts this process too: another processor is free
  // while the load stays half a processor below their number.
  double load = 0;
  // An unreadable load average counts as free. With 4 processors, a load of 3.4 is below 3.5 and
  // answers true, while 3.6 answers false.
  if (getloadavg(&load, 1) != 1) return true;
  return load < processors - 0.5;
}

ReadAhead::ReadAhead(std::size_t bytes) : bytes_(bytes) {}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReadAhead::Start(std::vector<std::filesystem::path> files) {
  Stop();
  {
    std::lock_guard lock(mutex_);
    for (auto& buffer : buffers_)
      if (!buffer) {
        buffer = TakeBlock(bytes_);
        MakePresent(buffer.get(), bytes_);
      }
    files_ = std::move(files);
    next_ = 0;
    read_.store(0, std::memory_order_relaxed);
    released_ = 0;
    taken_ = 0;
    active_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
}

ReadAhead::File ReadAhead::Take() {
  const std::size_t i = taken_++;
  {
    // The file taken before is done with: its buffer may take another.
    std::lock_guard lock(mutex_);
    released_ = i;
  }
  changed_.notify_all();
  // read_ is stored with release after the buffer is filled, so this acquire load makes the
  // buffer's bytes visible without taking the lock.
  if (read_.load(std::memory_order_acquire) <= i) {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    changed_.wait(lock, [&] { return read_.load(std::memory_order_relaxed) > i; });
    waiting_ = false;
  }
  const std::size_t slot = i % kDepth;
  if (failed_[slot]) std::rethrow_exception(std::exchange(failed_[slot], nullptr));
  if (files_[i].empty()) return {};
  return {std::span<const std::byte>(buffers_[slot].get(), bytes_), opened_[slot]};
}

void ReadAhead::Stop() {
  std::unique_lock lock(mutex_);
  active_ = false;
  ++list_;
  // Waits out a read in progress, so the worker's reference into files_ stays valid until this
  // point. The ++list_ above makes that read's result be dropped.
  changed_.wait(lock, [&] { return !reading_; });
  files_.clear();
  for (auto& failure : failed_) failure = nullptr;
}

bool ReadAhead::Readable() const {
  return active_ && next_ < files_.size() && next_ < released_ + kDepth;
}

void ReadAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return quit_ || Readable(); });
    if (quit_) return;
    const std::size_t i = next_++;
    const std::size_t slot = i % kDepth;
    const std::size_t list = list_;
    const std::filesystem::path& file = files_[i];
    // The lock is released for the read so that Take and Stop can proceed meanwhile.
    reading_ = true;
    lock.unlock();
    bool opened = false;
    std::exception_ptr failure;
    if (!file.empty()) {
      try {
        opened = ReadDataFile(file, std::span<std::byte>(buffers_[slot].get(), bytes_));
        filesRead_.fetch_add(1, std::memory_order_relaxed);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    lock.lock();
    reading_ = false;
    if (list == list_) {
      opened_[slot] = opened;
      failed_[slot] = failure;
      read_.store(i + 1, std::memory_order_release);
    }
    // The taker, or a Stop waiting for this read to end.
    if (waiting_ || !active_) changed_.notify_all();
  }
}

}  // namespace wb
