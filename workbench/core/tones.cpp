#include "workbench/core/tones.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <system_error>
#include <utility>

namespace wb {
namespace {

// Whether a beep has a tone to play.
bool Sounds(int frequencyHz, int durationMs) {
  return frequencyHz > 0 && durationMs > 0 && frequencyHz < ToneSamples::kSampleRate / 2;
}

}  // namespace

ToneSamples SampleTone(int frequencyHz, int durationMs) {
  ToneSamples tone{.frequencyHz = frequencyHz, .durationMs = durationMs, .samples = {}};
  if (!Sounds(frequencyHz, durationMs)) return tone;
  const long long count = static_cast<long long>(durationMs) * ToneSamples::kSampleRate / 1000;
  const long long fade = std::min<long long>(ToneSamples::kFadeMs * ToneSamples::kSampleRate / 1000, count / 2);
  const double peak = ToneSamples::kAmplitude * 32767.0;
  const double step = 2.0 * std::numbers::pi * frequencyHz / ToneSamples::kSampleRate;
  tone.samples.resize(static_cast<std::size_t>(count));
  for (long long i = 0; i < count; ++i) {
    // The fade reaches 0 one sample before the first and one after the last.
    const long long edge = std::min(i, count - 1 - i) + 1;
    const double envelope =
        edge > fade
            ? 1.0
            : 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(edge) / static_cast<double>(fade + 1)));
    tone.samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(peak * envelope * std::sin(step * static_cast<double>(i))));
  }
  return tone;
}

QueuedBeeper::QueuedBeeper(ToneSink& sink, std::function<void()> fallback)
    : sink_(sink), fallback_(std::move(fallback)) {
  StartPlayer();
}

QueuedBeeper::~QueuedBeeper() {
  if (!player_.joinable()) return;
  player_.request_stop();
  player_.join();
}

void QueuedBeeper::StartPlayer() {
  try {
    player_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    return;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  // No thread to be had, or no memory for one: every beep falls back on the spot from
  // now on, those given meanwhile too.
  std::deque<Request> given;
  {
    const std::lock_guard lock(mutex_);
    hasPlayer_ = false;
    given.swap(waiting_);
  }
  for (const Request& request : given) FallBackFor(request);
}

void QueuedBeeper::FallBackFor(const Request& request) {
  if (Sounds(request.frequencyHz, request.durationMs) && fallback_) fallback_();
}

void QueuedBeeper::Beep(int frequencyHz, int durationMs) {
  bool queued = false;
  {
    const std::lock_guard lock(mutex_);
    if (hasPlayer_) {
      try {
        waiting_.push_back({frequencyHz, durationMs});
        queued = true;
      } catch (const std::bad_alloc&) {
        // No memory to queue it: the bell, as for a tone that cannot be made.
      }
    }
  }
  if (queued) {
    given_.notify_one();
    return;
  }
  FallBackFor({frequencyHz, durationMs});
}

bool QueuedBeeper::WaitUntilQuiet(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return quiet_.wait_for(lock, timeout, [this] { return waiting_.empty() && !playing_; });
}

bool QueuedBeeper::Drain(std::chrono::milliseconds grace) {
  std::unique_lock lock(mutex_);
  std::chrono::milliseconds length = grace;
  const auto add = [&length](const Request& request) {
    if (Sounds(request.frequencyHz, request.durationMs))
      length += std::chrono::milliseconds(request.durationMs) + std::chrono::milliseconds(ToneSamples::kPauseMs);
  };
  if (playing_) add(current_);
  for (const Request& request : waiting_) add(request);
  if (quiet_.wait_for(lock, length, [this] { return waiting_.empty() && !playing_; })) return true;

  std::deque<Request> dropped;
  dropped.swap(waiting_);
  lock.unlock();
  // The tone that plays is cut short; the thread rings for it when it never reached
  // the sink, and the queue starts again on a thread of its own.
  draining_ = true;
  player_.request_stop();
  player_.join();
  draining_ = false;
  StartPlayer();
  for (const Request& request : dropped) FallBackFor(request);
  return false;
}

void QueuedBeeper::PlayOrFallBack(const Request& request, const std::stop_token& stop) {
  bool sounded = true;
  try {
    const ToneSamples tone = SampleTone(request.frequencyHz, request.durationMs);
    sounded = tone.samples.empty() || sink_.Play(tone, stop);
  } catch (...) {
    // No memory for the tone's samples, or the sound output failed some other way:
    // the tone is not heard, and nothing escapes this thread to end the program.
    sounded = !Sounds(request.frequencyHz, request.durationMs);
  }
  if (sounded || (stop.stop_requested() && !draining_)) return;
  try {
    if (fallback_) fallback_();
  } catch (...) {
    // Even the bell could not be given; the next tones still play.
  }
}

void QueuedBeeper::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!given_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
    const Request request = waiting_.front();
    waiting_.pop_front();
    playing_ = true;
    current_ = request;
    lock.unlock();
    PlayOrFallBack(request, stop);
    lock.lock();
    playing_ = false;
    if (waiting_.empty()) quiet_.notify_all();
    if (stop.stop_requested()) return;
  }
}

}  // namespace wb
