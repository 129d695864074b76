#pragma once
// A PulseAudio server of the test's own, for the tests of the beeps' tones: one null
// sink ("beeps", 48 kHz mono, the default sink as the only one) on a socket in the
// test's folder, with its runtime, home and configuration folders there too, so that
// tests run side by side and never meet the desktop's server. Started as the user
// running the test, root included (PulseAudio warns and runs), and stopped by its
// process id. Like a desktop's sound server it asks for real-time scheduling and a
// raised priority (where the user may not raise them it runs as it is), so that on a
// machine whose cores are all busy the sink still plays on time. The recorder records
// the sink's monitor: what the sink played.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/peers.h"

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

}  // namespace testing_peers
