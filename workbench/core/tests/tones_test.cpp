#include "workbench/core/tones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "testing/address_space.h"

namespace wb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

constexpr double kPeak = ToneSamples::kAmplitude * 32767.0;
constexpr int kSamplesPerMs = ToneSamples::kSampleRate / 1000;

// The pitch from the zero crossings between the fades: half a period between two.
double PitchFromZeroCrossings(const std::vector<std::int16_t>& samples) {
  const std::size_t fade = ToneSamples::kFadeMs * kSamplesPerMs;
  std::optional<double> first;
  double last = 0;
  int crossings = 0;
  for (std::size_t i = fade + 1; i + fade < samples.size(); ++i) {
    const double a = samples[i - 1], b = samples[i];
    if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
      const double at = static_cast<double>(i - 1) + a / (a - b);  // where the line crosses
      if (!first) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  const double halfPeriod = (last - *first) / (crossings - 1);
  return ToneSamples::kSampleRate / (2 * halfPeriod);
}

// The strength of one frequency in the samples (one bin of a DFT), relative to the peak.
double Strength(const std::vector<std::int16_t>& samples, double frequencyHz) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2 * std::numbers::pi * frequencyHz * static_cast<double>(i) / ToneSamples::kSampleRate;
    re += samples[i] * std::cos(phase);
    im += samples[i] * std::sin(phase);
  }
  return 2 * std::hypot(re, im) / static_cast<double>(samples.size()) / kPeak;
}

// The envelope at each sample where the sine of the pitch is far enough from zero to
// divide by: the sample over the full-amplitude sine, with the sample's index.
std::vector<std::pair<std::size_t, double>> Envelope(const std::vector<std::int16_t>& samples, int frequencyHz) {
  std::vector<std::pair<std::size_t, double>> envelope;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double sine =
        std::sin(2 * std::numbers::pi * frequencyHz * static_cast<double>(i) / ToneSamples::kSampleRate);
    if (std::abs(sine) > 0.5) envelope.emplace_back(i, samples[i] / (kPeak * sine));
  }
  return envelope;
}

TEST(ToneTest, EachOfThePartsBeepsIsASineOfItsPitchAndLength) {
  const std::pair<int, int> beeps[] = {{300, 300}, {800, 100}, {700, 200}, {700, 300}, {700, 700}, {500, 500}};
  for (const auto& [frequency, duration] : beeps) {
    const ToneSamples tone = SampleTone(frequency, duration);
    EXPECT_EQ(tone.frequencyHz, frequency);
    EXPECT_EQ(tone.durationMs, duration);
    ASSERT_EQ(tone.samples.size(), static_cast<std::size_t>(duration * kSamplesPerMs)) << frequency;
    EXPECT_NEAR(PitchFromZeroCrossings(tone.samples), frequency, 0.5) << frequency << " Hz " << duration << " ms";
    // The whole strength is at the pitch (less the fades), none 20 Hz either side.
    EXPECT_GT(Strength(tone.samples, frequency), 0.9) << frequency;
    EXPECT_LT(Strength(tone.samples, frequency - 20), 0.1) << frequency;
    EXPECT_LT(Strength(tone.samples, frequency + 20), 0.1) << frequency;
  }
}

TEST(ToneTest, TheToneRisesFromSilenceHoldsItsAmplitudeAndFallsBackWithoutAClick) {
  const ToneSamples tone = SampleTone(300, 300);
  ASSERT_EQ(tone.samples.size(), 14400u);
  const std::size_t fade = ToneSamples::kFadeMs * kSamplesPerMs;
  EXPECT_LT(std::abs(tone.samples.front()), 0.01 * kPeak);
  EXPECT_LT(std::abs(tone.samples.back()), 0.01 * kPeak);
  // Rising over the first 5 ms and falling over the last 5, from and to silence, and
  // at full amplitude in between. A sample is rounded: 1 in 16384, over a sine of at
  // least 0.5.
  const double rounding = 1.0 / (0.5 * kPeak);
  double before = 0;
  int rising = 0, holding = 0, falling = 0;
  for (const auto& [i, level] : Envelope(tone.samples, 300)) {
    EXPECT_GE(level, -rounding) << i;
    EXPECT_LE(level, 1 + rounding) << i;
    if (i < kSamplesPerMs || i >= tone.samples.size() - kSamplesPerMs) {
      EXPECT_LT(level, 0.15) << i;
    }
    if (i < fade) {
      EXPECT_GE(level, before - rounding) << i;
      ++rising;
    } else if (i < tone.samples.size() - fade) {
      EXPECT_NEAR(level, 1.0, rounding) << i;
      ++holding;
    } else {
      EXPECT_LE(level, before + rounding) << i;
      ++falling;
    }
    before = level;
  }
  EXPECT_GT(rising, 100);
  EXPECT_GT(holding, 5000);
  EXPECT_GT(falling, 100);
  // No step between two samples larger than the steepest of the sine.
  const double steepest = kPeak * 2 * std::numbers::pi * 300 / ToneSamples::kSampleRate;
  int largestStep = 0;
  for (std::size_t i = 1; i < tone.samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(tone.samples[i] - tone.samples[i - 1]));
  EXPECT_LE(largestStep, steepest + 1);
}

TEST(ToneTest, AToneShorterThanItsFadesFadesOverHalfItsLengthEach) {
  const ToneSamples tone = SampleTone(800, 2);
  ASSERT_EQ(tone.samples.size(), static_cast<std::size_t>(2 * kSamplesPerMs));
  EXPECT_LT(std::abs(tone.samples.front()), 0.01 * kPeak);
  EXPECT_LT(std::abs(tone.samples.back()), 0.01 * kPeak);
  int largest = 0;
  for (const std::int16_t s : tone.samples) largest = std::max(largest, std::abs(static_cast<int>(s)));
  EXPECT_GT(largest, 0.5 * kPeak);
  EXPECT_LE(largest, kPeak + 1);
}

TEST(ToneTest, NoPitchNoLengthOrAPitchAboveHalfTheSampleRateGiveNoSamples) {
  EXPECT_THAT(SampleTone(0, 300).samples, IsEmpty());
  EXPECT_THAT(SampleTone(-300, 300).samples, IsEmpty());
  EXPECT_THAT(SampleTone(300, 0).samples, IsEmpty());
  EXPECT_THAT(SampleTone(300, -5).samples, IsEmpty());
  EXPECT_THAT(SampleTone(ToneSamples::kSampleRate / 2, 300).samples, IsEmpty());
  EXPECT_EQ(SampleTone(ToneSamples::kSampleRate / 2 - 1, 300).samples.size(),
            static_cast<std::size_t>(300 * kSamplesPerMs));
}

struct Played {
  int frequencyHz, durationMs;
  std::size_t samples;
  bool operator==(const Played&) const = default;
};

// Records the tones in the order they are played. While held, Play waits until it is
// let go or stopped; it answers false for the pitches it is told cannot sound, and
// throws for those it is told fail.
class FakeToneSink : public ToneSink {
 public:
  bool Play(const ToneSamples& tone, std::stop_token stop) override {
    std::unique_lock lock(mutex);
    ++playing;
    overlapped = overlapped || playing > 1;
    played.push_back({tone.frequencyHz, tone.durationMs, tone.samples.size()});
    started.notify_all();
    released.wait(lock, stop, [this] { return !held; });
    --playing;
    if (const auto failure = failures.find(tone.frequencyHz); failure != failures.end()) failure->second();
    return std::find(silent.begin(), silent.end(), tone.frequencyHz) == silent.end();
  }
  void Hold() {
    const std::lock_guard lock(mutex);
    held = true;
  }
  void LetGo() {
    {
      const std::lock_guard lock(mutex);
      held = false;
    }
    released.notify_all();
  }
  bool WaitForStarts(std::size_t count) {
    std::unique_lock lock(mutex);
    return started.wait_for(lock, 5s, [&] { return played.size() >= count; });
  }
  std::vector<Played> Recorded() {
    const std::lock_guard lock(mutex);
    return played;
  }

  std::mutex mutex;
  std::condition_variable_any released;
  std::condition_variable started;
  bool held = false;
  int playing = 0;
  bool overlapped = false;
  std::vector<int> silent;
  std::map<int, std::function<void()>> failures;  // pitches whose Play throws, and how
  std::vector<Played> played;
};

class QueuedBeeperTest : public ::testing::Test {
 protected:
  FakeToneSink sink;
  std::atomic<int> bells = 0;
  std::unique_ptr<QueuedBeeper> beeper = std::make_unique<QueuedBeeper>(sink, [this] { ++bells; });
};

TEST_F(QueuedBeeperTest, BeepsReturnAtOnceAndTheirTonesPlayInOrderOneAfterTheOther) {
  sink.Hold();
  // The sink holds the first tone: the beeps after it return all the same.
  beeper->Beep(700, 200);
  ASSERT_TRUE(sink.WaitForStarts(1));
  beeper->Beep(700, 200);
  beeper->Beep(300, 300);
  beeper->Beep(800, 100);
  EXPECT_FALSE(beeper->WaitUntilQuiet(50ms));
  EXPECT_EQ(sink.Recorded().size(), 1u);
  sink.LetGo();
  ASSERT_TRUE(beeper->WaitUntilQuiet(5s));
  EXPECT_THAT(sink.Recorded(), ElementsAre(Played{700, 200, 9600}, Played{700, 200, 9600}, Played{300, 300, 14400},
                                           Played{800, 100, 4800}));
  EXPECT_FALSE(sink.overlapped);
  EXPECT_EQ(bells, 0);
}

TEST_F(QueuedBeeperTest, EachToneTheSinkCannotPlayRingsTheFallbackOnceAndBeepsWithNothingToPlayAreDropped) {
  sink.silent = {300, 500};
  beeper->Beep(300, 300);
  beeper->Beep(0, 300);  // nothing to play: neither a tone nor the fallback
  beeper->Beep(800, 100);
  beeper->Beep(300, 0);
  beeper->Beep(500, 500);
  ASSERT_TRUE(beeper->WaitUntilQuiet(5s));
  EXPECT_EQ(bells, 2);
  EXPECT_THAT(sink.Recorded(), ElementsAre(Played{300, 300, 14400}, Played{800, 100, 4800}, Played{500, 500, 24000}));
}

TEST_F(QueuedBeeperTest, TheEndCutsShortTheToneThatPlaysAndDropsThoseWaiting) {
  sink.silent = {700};
  sink.Hold();
  beeper->Beep(700, 700);
  ASSERT_TRUE(sink.WaitForStarts(1));
  beeper->Beep(700, 200);
  beeper->Beep(500, 500);
  beeper.reset();  // returns although the sink still holds the tone
  EXPECT_THAT(sink.Recorded(), ElementsAre(Played{700, 700, 33600}));
  EXPECT_EQ(bells, 0);
}

TEST_F(QueuedBeeperTest, NothingGivenIsQuiet) { EXPECT_TRUE(beeper->WaitUntilQuiet(0ms)); }

TEST_F(QueuedBeeperTest, DrainWaitsUntilTheBeepsGivenHaveSounded) {
  EXPECT_TRUE(beeper->Drain(0ms));  // nothing given
  sink.Hold();
  beeper->Beep(700, 200);
  beeper->Beep(300, 300);
  std::jthread letGo([this] {
    if (sink.WaitForStarts(1)) sink.LetGo();
  });
  EXPECT_TRUE(beeper->Drain(10min));
  EXPECT_THAT(sink.Recorded(), ElementsAre(Played{700, 200, 9600}, Played{300, 300, 14400}));
  EXPECT_EQ(bells, 0);
}

// The sink holds the first tone beyond the drain's time: the drain gives it up, drops
// the beeps waiting, and the fallback has rung for each that did not reach the sink by
// the time it returns. The queue plays what is given afterwards.
TEST_F(QueuedBeeperTest, DrainGivesUpAtItsTimeRingingTheFallbackForWhatDidNotSound) {
  struct Case {
    bool firstReachedTheSink;
    int bells;
  };
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.firstReachedTheSink);
    beeper.reset();
    bells = 0;
    sink.played.clear();
    sink.silent = c.firstReachedTheSink ? std::vector<int>{} : std::vector<int>{700};
    beeper = std::make_unique<QueuedBeeper>(sink, [this] { ++bells; });
    sink.Hold();
    beeper->Beep(700, 20);
    ASSERT_TRUE(sink.WaitForStarts(1));
    beeper->Beep(300, 30);
    beeper->Beep(0, 300);  // nothing to play: no fallback either
    EXPECT_FALSE(beeper->Drain(10ms));
    EXPECT_EQ(bells, c.bells);
    EXPECT_THAT(sink.Recorded(), ElementsAre(Played{700, 20, 960}));

    sink.LetGo();
    beeper->Beep(800, 100);
    ASSERT_TRUE(beeper->Drain(10min));
    EXPECT_THAT(sink.Recorded(), ElementsAre(Played{700, 20, 960}, Played{800, 100, 4800}));
    EXPECT_EQ(bells, c.bells);
  }
}

// A sink that throws, whatever it throws, is a tone that could not sound: the fallback
// rings once for it and the queue's thread plays the next tones.
TEST_F(QueuedBeeperTest, ASinkThatThrowsRingsTheFallbackAndTheNextTonesPlay) {
  sink.failures = {{300, [] { throw std::bad_alloc(); }},
                   {500, [] { throw std::runtime_error("no sound"); }},
                   {700, [] { throw 7; }}};
  for (const int pitch : {300, 800, 500, 700, 800}) beeper->Beep(pitch, 100);
  ASSERT_TRUE(beeper->WaitUntilQuiet(5s));
  EXPECT_EQ(bells, 3);
  EXPECT_THAT(sink.Recorded(), ElementsAre(Played{300, 100, 4800}, Played{800, 100, 4800}, Played{500, 100, 4800},
                                           Played{700, 100, 4800}, Played{800, 100, 4800}));
}

// A tone whose samples find no memory (here: a twenty-minute tone, 115 MB of samples,
// with 16 MiB of address space left) rings the fallback instead of ending the
// program, and the tones after it play.
TEST(QueuedBeeperOutOfMemory, AToneWhoseSamplesFindNoMemoryRingsTheFallback) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' runtimes want address space of their own";
#endif
  const auto run = [] {
    FakeToneSink sink;
    std::atomic<int> bells = 0;
    {
      // The queue's thread is there before the limit.
      QueuedBeeper beeper(sink, [&] { ++bells; });
      if (!testing_fakes::LimitAddressSpaceToWhatIsMappedAnd(16 << 20)) std::_Exit(2);
      beeper.Beep(300, 20 * 60 * 1000);
      beeper.Beep(800, 100);
      if (!beeper.WaitUntilQuiet(60s)) std::_Exit(3);
      if (bells != 1) std::_Exit(4);
      if (sink.Recorded() != std::vector<Played>{{800, 100, 4800}}) std::_Exit(5);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// Where the queue's thread cannot be had (here: no address space is left for its
// stack), the queue is made all the same and each beep with a tone rings the fallback
// at once, on the caller's thread; the end has nothing to wait for.
TEST(QueuedBeeperWithoutThread, EachBeepRingsTheFallbackAtOnce) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' runtimes want address space of their own";
#endif
  const auto run = [] {
    FakeToneSink sink;
    int bells = 0;
    const std::thread::id caller = std::this_thread::get_id();
    bool onTheCaller = true;
    // What the process maps now, and 1 MiB: too little for a thread's stack.
    if (!testing_fakes::LimitAddressSpaceToWhatIsMappedAnd(1 << 20)) std::_Exit(2);
    try {
      std::thread([] {}).join();
      std::_Exit(3);  // the limit does not keep a thread from being made
    } catch (const std::system_error&) {
    }
    {
      QueuedBeeper beeper(sink, [&] {
        ++bells;
        onTheCaller = onTheCaller && std::this_thread::get_id() == caller;
      });
      beeper.Beep(700, 200);
      beeper.Beep(0, 300);  // nothing to play: no fallback either
      beeper.Beep(300, 300);
      if (bells != 2 || !onTheCaller || !sink.played.empty()) std::_Exit(4);
      if (!beeper.WaitUntilQuiet(0ms) || !beeper.Drain(0ms)) std::_Exit(5);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace wb
