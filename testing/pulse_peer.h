#pragma once
// A PulseAudio server of the test's own, for the tests of the beeps' tones: one null
// sink ("beeps", 48 kHz mono, the default sink as the only one) on a socket in the
// test's folder, with its runtime, home and configuration folders there too, so that
// tests run side by side and never meet the desktop's server. Started as the user
// running the test, root included (PulseAudio warns and runs), and stopped by its
// process id. Like a desktop's sound server it asks for real-time scheduling and a
// raised priority (where the user may not raise them it runs as it is), so that on a
// machine whose cores are all busy the sink still plays on time. The recorder records
// the sink's monitor: what the sink played; TonesIn finds the tones in a recording.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/peers.h"
#include "workbench/core/tones.h"

namespace testing_peers {

class PulseAudioPeer {
 public:
  static constexpr int kRate = 48000;

  explicit PulseAudioPeer(const std::filesystem::path& root) : root_(root) {
    for (const char* folder : {"run", "home", "config"}) std::filesystem::create_directories(root_ / folder);
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
    socket_ = root_ / "native";
    process_.Start({"pulseaudio", "--daemonize=no", "--system=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--disable-shm=yes", "--realtime=yes", "--high-priority=yes", "--log-target=stderr", "-n",
                    "--load=module-null-sink sink_name=beeps norewinds=1 rate=" + std::to_string(kRate) + " channels=1",
                    "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string()},
                   root_ / "pulseaudio.out",
                   {{"XDG_RUNTIME_DIR", (root_ / "run").string()},
                    {"HOME", (root_ / "home").string()},
                    {"XDG_CONFIG_HOME", (root_ / "config").string()},
                    {"PULSE_RUNTIME_PATH", (root_ / "run").string()},
                    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
                    {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (process_.Running() && std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(socket_)) {
        pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
        int error = 0;
        if (pa_simple* probe = pa_simple_new(Server().c_str(), "probe", PA_STREAM_RECORD, "beeps.monitor", "probe",
                                             &spec, nullptr, nullptr, &error)) {
          pa_simple_free(probe);
          return;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    process_.Stop();
    throw std::runtime_error("pulseaudio did not start: " + process_.Log());
  }

  // The server string a client connects with.
  std::string Server() const { return "unix:" + socket_.string(); }
  pid_t pid() const { return process_.pid(); }
  std::string Log() const { return process_.Log(); }

 private:
  std::filesystem::path root_, socket_;
  PeerProcess process_;
};

// Records the null sink's monitor from construction until Stop: mono samples at
// PulseAudioPeer::kRate.
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const PulseAudioPeer& peer) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, PulseAudioPeer::kRate, 1};
    // Fragments of 10 ms, so the recording keeps up with the sink.
    const pa_buffer_attr attributes{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
                                    static_cast<std::uint32_t>(PulseAudioPeer::kRate / 100 * 2)};
    int error = 0;
    stream_ = pa_simple_new(peer.Server().c_str(), "recorder", PA_STREAM_RECORD, "beeps.monitor", "recording", &spec,
                            nullptr, &attributes, &error);
    if (stream_ == nullptr) throw std::runtime_error(std::string("recording failed: ") + pa_strerror(error));
    thread_ = std::thread([this] {
      std::vector<std::int16_t> chunk(PulseAudioPeer::kRate / 100);
      while (!stop_) {
        int readError = 0;
        if (pa_simple_read(stream_, chunk.data(), chunk.size() * sizeof(std::int16_t), &readError) < 0) break;
        const std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), chunk.begin(), chunk.end());
      }
    });
  }
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;
  ~MonitorRecorder() { Stop(); }

  // What was recorded so far; the recording goes on.
  std::vector<std::int16_t> Recorded() {
    const std::lock_guard lock(mutex_);
    return samples_;
  }

  // Ends the recording; what was recorded.
  std::vector<std::int16_t> Stop() {
    if (thread_.joinable()) {
      stop_ = true;
      thread_.join();
      pa_simple_free(stream_);
      stream_ = nullptr;
    }
    const std::lock_guard lock(mutex_);
    return samples_;
  }

 private:
  pa_simple* stream_ = nullptr;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::thread thread_;
};

// A tone in a recording.
struct Heard {
  double frequencyHz;
  double durationMs;
  double startMs = 0;  // in the recording
};

// The tones in a recording: each stretch where the sound stays above a twentieth of
// the tones' amplitude, with its length and its pitch from the zero crossings inside
// it. Gaps of up to 10 ms are bridged: the sound server and the recorder of a busy
// machine may drop a few milliseconds of what was played, while tones one after the
// other lie a pause of ToneSamples::kPauseMs apart.
inline std::vector<Heard> TonesIn(const std::vector<std::int16_t>& samples) {
  constexpr int kPerMs = PulseAudioPeer::kRate / 1000;
  const double threshold = 0.05 * wb::ToneSamples::kAmplitude * 32767;
  std::vector<bool> loud;
  for (std::size_t start = 0; start + kPerMs <= samples.size(); start += kPerMs) {
    int largest = 0;
    for (std::size_t i = start; i < start + kPerMs; ++i) largest = std::max(largest, std::abs(int{samples[i]}));
    loud.push_back(largest > threshold);
  }
  std::vector<Heard> tones;
  std::size_t ms = 0;
  while (ms < loud.size()) {
    if (!loud[ms]) {
      ++ms;
      continue;
    }
    const std::size_t first = ms;
    std::size_t last = ms;
    for (; ms < loud.size() && ms <= last + 10; ++ms)
      if (loud[ms]) last = ms;
    std::optional<double> firstCrossing;
    double lastCrossing = 0;
    int crossings = 0;
    for (std::size_t i = first * kPerMs + 1; i < (last + 1) * kPerMs; ++i) {
      const double a = samples[i - 1], b = samples[i];
      if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
        const double at = static_cast<double>(i - 1) + a / (a - b);
        if (!firstCrossing) firstCrossing = at;
        lastCrossing = at;
        ++crossings;
      }
    }
    const double frequency =
        crossings < 2 ? 0 : PulseAudioPeer::kRate * (crossings - 1) / (2 * (lastCrossing - *firstCrossing));
    tones.push_back({frequency, static_cast<double>(last + 1 - first), static_cast<double>(first)});
  }
  return tones;
}

inline std::string Describe(const std::vector<Heard>& tones) {
  std::string text;
  for (const Heard& tone : tones)
    text += std::to_string(tone.frequencyHz) + " Hz " + std::to_string(tone.durationMs) + " ms at " +
            std::to_string(tone.startMs) + " ms; ";
  return text;
}

// What the server played reaches the recording soon after it played: waits up to
// timeout until silence of 100 ms follows a tone; the tones recorded by then.
inline std::vector<Heard> TonesOnceQuiet(MonitorRecorder& recorder, std::chrono::milliseconds timeout) {
  std::vector<Heard> tones;
  for (const auto deadline = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    const std::vector<std::int16_t> recording = recorder.Recorded();
    tones = TonesIn(recording);
    const double recordedMs = static_cast<double>(recording.size()) * 1000 / PulseAudioPeer::kRate;
    if (!tones.empty() && recordedMs > tones.back().startMs + tones.back().durationMs + 100) break;
  }
  return tones;
}

}  // namespace testing_peers
