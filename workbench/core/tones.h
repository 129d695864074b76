#pragma once
// The programs' beeps as tones: the samples of a sine of the beep's pitch and length
// with a short fade at each end, and the queue that plays beeps one after the other
// on a thread of its own, so that a beep never holds up the caller. Plain C++:
// the sound output is a ToneSink, the real one on the sound server in workbench/gui.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "workbench/core/platform.h"

namespace wb {

struct ToneSamples {
  static constexpr int kSampleRate = 48000;  // samples per second, one channel
  static constexpr int kFadeMs = 5;          // the fade-in and the fade-out
  static constexpr double kAmplitude = 0.5;  // of the 16-bit full scale
  // The silence a sink keeps after each tone, so that tones that follow each other are
  // heard apart.
  static constexpr int kPauseMs = 50;

  int frequencyHz = 0;
  int durationMs = 0;
  std::vector<std::int16_t> samples;  // mono, signed 16-bit, kSampleRate per second
};

// The tone of a beep: durationMs × kSampleRate / 1000 samples of a sine of frequencyHz
// at kAmplitude, rising from silence over the first kFadeMs and falling back to it
// over the last (raised-cosine fades, half the tone each when it is shorter).
// No samples when the frequency or the length is not positive, or the frequency is
// not below half the sample rate.
ToneSamples SampleTone(int frequencyHz, int durationMs);

// Where tones sound.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // Plays the tone to its end and returns when it has sounded; false when it could not
  // sound at all (no sound server or device). Returns early, with any result, once stop
  // is requested.
  virtual bool Play(const ToneSamples& tone, std::stop_token stop) = 0;
};

// A Beeper whose beeps are queued: Beep returns at once and a thread of the queue's
// own plays the tones through the sink in the order they were given, each after the
// one before has ended. A tone the sink could not play, or that could not be made at
// all (no memory for its samples, an exception of the sink), calls fallback instead
// (on the queue's thread, or on Drain's for the beeps it drops), once per beep, and
// the thread goes on with the next. Beeps with
// nothing to play are dropped. Where the queue's thread cannot be had, each beep
// calls fallback at once, on the caller's thread.
class QueuedBeeper : public Beeper {
 public:
  QueuedBeeper(ToneSink& sink, std::function<void()> fallback);
  QueuedBeeper(const QueuedBeeper&) = delete;
  QueuedBeeper& operator=(const QueuedBeeper&) = delete;
  // Cuts short the tone that is playing and drops those still waiting.
  ~QueuedBeeper() override;

  void Beep(int frequencyHz, int durationMs) override;

  // Waits until every beep given so far has been played or fallen back; false when
  // timeout passed first. For the tests: the programs wait only at their end (Drain).
  bool WaitUntilQuiet(std::chrono::milliseconds timeout);

  // For the end of the program, whose last signal must be given: waits until every
  // beep given so far has been played or fallen back, for as long as their tones last
  // (each with the sink's pause after it) and grace besides. What has not sounded by
  // then is given up: the tone that plays is cut short, those waiting are dropped, and
  // each of these whose tone reached the sink not at all calls fallback, before Drain
  // returns. The queue takes beeps again afterwards. False when beeps were given up.
  bool Drain(std::chrono::milliseconds grace);

 private:
  struct Request {
    int frequencyHz, durationMs;
  };
  void Run(std::stop_token stop);
  // Starts the queue's thread; without one, the queue is left without (hasPlayer_).
  void StartPlayer();
  // Calls fallback for the request when it has a tone.
  void FallBackFor(const Request& request);
  // On the queue's thread: plays the request's tone, or calls fallback when it has a
  // tone that could not be made or played (an exception of either included) and the
  // queue is not ending.
  void PlayOrFallBack(const Request& request, const std::stop_token& stop);

  ToneSink& sink_;
  std::function<void()> fallback_;
  std::mutex mutex_;
  std::condition_variable_any given_;  // a beep was queued
  std::condition_variable quiet_;      // the queue became empty and nothing plays
  std::deque<Request> waiting_;
  bool hasPlayer_ = true;  // false once the queue's thread could not be had
  bool playing_ = false;
  Request current_{};  // the beep that plays, while playing_
  // A tone cut short by Drain calls fallback when none of it reached the sink (one cut
  // short by the end of the queue does not).
  std::atomic<bool> draining_ = false;
  std::jthread player_;  // last: it starts after, and stops before, everything above
};

}  // namespace wb
