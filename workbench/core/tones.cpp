#include "workbench/core/tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace wb {

ToneSamples SampleTone(int frequencyHz, int durationMs) {
  ToneSamples tone{.frequencyHz = frequencyHz, .durationMs = durationMs, .samples = {}};
  if (frequencyHz <= 0 || durationMs <= 0 || frequencyHz * 2 >= ToneSamples::kSampleRate) return tone;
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
    : sink_(sink), fallback_(std::move(fallback)), player_([this](std::stop_token stop) { Run(stop); }) {}

QueuedBeeper::~QueuedBeeper() {
  player_.request_stop();
  player_.join();
}

void QueuedBeeper::Beep(int frequencyHz, int durationMs) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({frequencyHz, durationMs});
  }
  given_.notify_one();
}

bool QueuedBeeper::WaitUntilQuiet(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return quiet_.wait_for(lock, timeout, [this] { return waiting_.empty() && !playing_; });
}

void QueuedBeeper::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!given_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
    const Request request = waiting_.front();
    waiting_.pop_front();
    playing_ = true;
    lock.unlock();
    const ToneSamples tone = SampleTone(request.frequencyHz, request.durationMs);
    if (!tone.samples.empty() && !sink_.Play(tone, stop) && !stop.stop_requested() && fallback_) fallback_();
    lock.lock();
    playing_ = false;
    if (waiting_.empty()) quiet_.notify_all();
    if (stop.stop_requested()) return;
  }
}

}  // namespace wb
