#include "workbench/net/pulse_tone_sink.h"

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace wb::net {
namespace {
using Clock = std::chrono::steady_clock;
// Ten seconds of a tone, far below what the server buffers for a stream (4 MiB).
constexpr std::size_t kWrittenAtOnce = 10 * ToneSamples::kSampleRate * sizeof(std::int16_t);
}  // namespace

// The mainloop and the context of a connection to the server, and the stream of the
// tone that plays, released in reverse order.
class PulseConnection {
 public:
  explicit PulseConnection(const std::string& applicationName) {
    loop_ = pa_mainloop_new();
    if (loop_ != nullptr) context_ = pa_context_new(pa_mainloop_get_api(loop_), applicationName.c_str());
  }
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;
  ~PulseConnection() {
    CloseStream();
    if (context_ != nullptr) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_ != nullptr) pa_mainloop_free(loop_);
  }

  // Runs the loop until done() holds; false when the deadline passed, stop was
  // requested or the loop failed first.
  template <typename Done>
  bool RunUntil(Done done, Clock::time_point deadline, const std::stop_token& stop) {
    while (!done()) {
      const auto now = Clock::now();
      if (stop.stop_requested() || now >= deadline) return false;
      // At most 50 ms a turn, so that a stop is seen soon.
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
      const auto turn = std::min<std::chrono::microseconds>(left, std::chrono::milliseconds(50));
      if (pa_mainloop_prepare(loop_, static_cast<int>(turn.count())) < 0 || pa_mainloop_poll(loop_) < 0 ||
          pa_mainloop_dispatch(loop_) < 0)
        return false;
    }
    return true;
  }

  bool Connect(const std::string& server, const std::stop_token& stop) {
    if (context_ == nullptr) return false;
    if (pa_context_connect(context_, server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return false;
    const bool settled = RunUntil(
        [this] {
          return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
                 pa_context_get_state(context_) == PA_CONTEXT_READY;
        },
        Clock::now() + PulseToneSink::kStepTimeout, stop);
    return settled && pa_context_get_state(context_) == PA_CONTEXT_READY;
  }

  // Whether the connection still stands: it was left alone since the last tone, so
  // what the server said meanwhile (such as that it is going away) is heard first.
  bool Ready() {
    while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
    }
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
  }

  bool OpenStream(const std::stop_token& stop) {
    const pa_sample_spec spec{.format = PA_SAMPLE_S16LE, .rate = ToneSamples::kSampleRate, .channels = 1};
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, "beep");
    stream_ = pa_stream_new_with_proplist(context_, "beep", &spec, nullptr, properties);
    pa_proplist_free(properties);
    if (stream_ == nullptr) return false;
    // A short buffer: the tone starts about 50 ms after it is given.
    const auto target = static_cast<std::uint32_t>(pa_usec_to_bytes(50'000, &spec));
    const pa_buffer_attr attributes{
        .maxlength = UINT32_MAX, .tlength = target, .prebuf = UINT32_MAX, .minreq = UINT32_MAX, .fragsize = UINT32_MAX};
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
      return false;
    const bool settled = RunUntil(
        [this] {
          return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) || pa_stream_get_state(stream_) == PA_STREAM_READY;
        },
        Clock::now() + PulseToneSink::kStepTimeout, stop);
    return settled && pa_stream_get_state(stream_) == PA_STREAM_READY;
  }

  // Writes the samples, then waits until the server has played them out. The deadline
  // allows the tone's length and a step's timeout besides. False when not one sample
  // reached the server.
  // The tone goes to the server whole at once (up to kWrittenAtOnce of it; the rest as
  // the server asks for it): written as the short buffer asks, a busy machine that
  // kept this thread waiting longer than the buffer lasts starved the stream, and the
  // server played silence in the middle of the tone, which was heard split in two.
  // The tone still starts as soon as the short buffer is full.
  bool PlayOut(const ToneSamples& tone, const std::stop_token& stop) {
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(tone.durationMs + ToneSamples::kPauseMs) + PulseToneSink::kStepTimeout;
    // The tone, then the pause: the next tone's stream can start only once this one has
    // played out.
    std::vector<std::int16_t> samples = tone.samples;
    samples.resize(samples.size() + ToneSamples::kPauseMs * ToneSamples::kSampleRate / 1000, 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
    const std::size_t size = samples.size() * sizeof(std::int16_t);
    std::size_t written = 0;
    bool failed = false;
    const auto writeWhatFits = [&] {
      if (pa_stream_get_state(stream_) != PA_STREAM_READY) return failed = true;
      std::size_t room = pa_stream_writable_size(stream_);
      if (room == static_cast<std::size_t>(-1)) return failed = true;
      if (written == 0) room = std::max(room, kWrittenAtOnce);
      // Whole samples only.
      const std::size_t chunk = std::min(room, size - written) / sizeof(std::int16_t) * sizeof(std::int16_t);
      if (chunk > 0) {
        if (pa_stream_write(stream_, bytes + written, chunk, nullptr, 0, PA_SEEK_RELATIVE) < 0) return failed = true;
        written += chunk;
      }
      return written >= size;
    };
    if (!RunUntil(writeWhatFits, deadline, stop) || failed) return written > 0;

    bool drained = false;
    pa_operation* drain = pa_stream_drain(
        stream_, [](pa_stream*, int, void* flag) { *static_cast<bool*>(flag) = true; }, &drained);
    if (drain == nullptr) return true;
    RunUntil([&] { return drained || pa_operation_get_state(drain) != PA_OPERATION_RUNNING; }, deadline, stop);
    if (!drained) pa_operation_cancel(drain);
    pa_operation_unref(drain);
    return true;
  }

  void CloseStream() {
    if (stream_ == nullptr) return;
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }

 private:
  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
};

PulseToneSink::PulseToneSink(std::string server, std::string applicationName)
    : server_(std::move(server)), applicationName_(std::move(applicationName)) {}

PulseToneSink::~PulseToneSink() = default;

bool PulseToneSink::OpenStream(std::stop_token stop) {
  // The connection of the tones before, while it stands; else a new one, and a new
  // one too when the stream fails on the old one (the server may have gone and come
  // back).
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (connection_ != nullptr && !connection_->Ready()) connection_.reset();
    const bool fresh = connection_ == nullptr;
    if (fresh) {
      connection_ = std::make_unique<PulseConnection>(applicationName_);
      if (!connection_->Connect(server_, stop)) break;
    }
    if (connection_->OpenStream(stop)) return true;
    connection_.reset();
    if (fresh || stop.stop_requested()) return false;
  }
  connection_.reset();
  return false;
}

bool PulseToneSink::Play(const ToneSamples& tone, std::stop_token stop) {
  if (tone.samples.empty()) return true;
  if (!OpenStream(stop)) return false;
  // Once part of the tone has reached the server it is played, or cut short, but never
  // made up for by the bell.
  const bool played = connection_->PlayOut(tone, stop);
  connection_->CloseStream();
  if (stop.stop_requested()) connection_.reset();
  return played;
}

}  // namespace wb::net
