/*
 * Runs ReadAhead's reader threads and hands their buffers to the taker in list order. File i of a
 * list goes to buffer i % depth_. A reader claims the next file under mutex_, reads it with the
 * lock dropped, then sets holds_ to i + 1, which Take waits for on changed_. Take marks earlier
 * files released, so readers stay at most depth_ files ahead. list_ lets a read that ends after
 * Stop leave nothing behind.
 */
#include "workbench/system/read_ahead.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <utility>

#include "workbench/system/file_io.h"
#include "workbench/system/present_memory.h"

namespace wb {
namespace {

// The processors this process may run on now (its affinity mask).
int Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // If the mask cannot be read, the hardware count is used instead, and it is at least 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

bool ReadAhead::HasSecondProcessor() { return Processors() >= 2; }

int ReadAhead::DefaultReaders() { return Processors() >= 3 ? 2 : 1; }

// Example: two readers give depth_ = 1 + max(2, 4) = 5 buffers.
ReadAhead::ReadAhead(std::size_t bytes, int readers)
    : bytes_(bytes),
      readers_(static_cast<std::size_t>(std::max(readers, 1))),
      depth_(1 + std::max(readers_, kAhead)),
      buffers_(depth_),
      holds_(depth_),
      opened_(depth_),
      failed_(depth_) {}

ReadAhead::~ReadAhead() {
  {
    // Setting quit_ under the lock means a reader about to wait cannot miss it.
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ReadAhead::PrepareLocked() {
  for (auto& buffer : buffers_)
    if (!buffer) {
      buffer = TakeBlock(bytes_);
      // Each buffer's pages are brought in now, so the first read does not fault page by page.
      MakePresent(buffer.get(), bytes_);
    }
  while (threads_.size() < readers_) threads_.emplace_back([this] { Work(); });
}

void ReadAhead::Prepare() {
  std::lock_guard lock(mutex_);
  PrepareLocked();
}

void ReadAhead::Start(std::vector<std::filesystem::path> files) {
  // Readers are stopped before holds_ is reset, so no read of the old list lands afterwards.
  Stop();
  {
    std::lock_guard lock(mutex_);
    PrepareLocked();
    files_ = std::move(files);
    next_ = 0;
    std::fill(holds_.begin(), holds_.end(), 0);
    released_ = 0;
    taken_ = 0;
    active_ = true;
  }
  changed_.notify_all();
}

ReadAhead::File ReadAhead::Take() {
  // Example: with depth_ 5, the seventh Take (i = 6) waits on slot 1 for holds_[1] == 7.
  const std::size_t i = taken_++;
  const std::size_t slot = i % depth_;
  {
    // The file taken before is done with: its buffer may take another.
    std::unique_lock lock(mutex_);
    // Files before i are done with, so readers may now reach file i - 1 + depth_, whose slot is
    // the buffer just let go.
    released_ = i;
    changed_.notify_all();
    if (holds_[slot] != i + 1) {
      waiting_ = true;
      changed_.wait(lock, [&] { return holds_[slot] == i + 1; });
      waiting_ = false;
    }
  }
  // The exchange clears the failure, so it is thrown only once.
  if (failed_[slot]) std::rethrow_exception(std::exchange(failed_[slot], nullptr));
  if (files_[i].empty()) return {};
  return {std::span<const std::byte>(buffers_[slot].get(), bytes_), opened_[slot] != 0};
}

void ReadAhead::Stop() {
  std::unique_lock lock(mutex_);
  active_ = false;
  ++list_;
  // Buffers and files_ are not touched after this returns.
  changed_.wait(lock, [&] { return reading_ == 0; });
  files_.clear();
  for (auto& failure : failed_) failure = nullptr;
}

bool ReadAhead::Readable() const {
  // Example: released_ 2 and depth_ 5 allow next_ up to 6.
  return active_ && next_ < files_.size() && next_ < released_ + depth_;
}

void ReadAhead::Work() {
  // The name the system shows for the thread (top -H, a debugger, /proc).
  pthread_setname_np(pthread_self(), kThreadName);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return quit_ || Readable(); });
    if (quit_) return;
    const std::size_t i = next_++;
    const std::size_t slot = i % depth_;
    const std::size_t list = list_;
    const std::filesystem::path& file = files_[i];
    ++reading_;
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
    --reading_;
    // A read claimed before Stop or Start changed list_ is dropped.
    if (list == list_) {
      opened_[slot] = opened ? 1 : 0;
      failed_[slot] = failure;
      holds_[slot] = i + 1;
    }
    // The taker, or a Stop waiting for the reads to end.
    if (waiting_ || !active_) changed_.notify_all();
  }
}

}  // namespace wb
