#pragma once
// Tones through the desktop's sound server over the PulseAudio protocol (PulseAudio
// itself, or PipeWire's PulseAudio server). Each tone plays on a stream of its own,
// followed by a pause of ToneSamples::kPauseMs, and Play returns once the server has
// played it out; the connection stays for the tones that follow while the server
// keeps it.
// The queue calls Play on its own thread, so the waiting holds up nobody. A missing
// server is never started (no autospawn), and every step has a deadline, so a server
// that does not answer costs the queue a few seconds at most and the window nothing.
#include <chrono>
#include <memory>
#include <string>

#include "workbench/core/tones.h"

namespace wb::net {

class PulseConnection;

class PulseToneSink : public ToneSink {
 public:
  // server: a PulseAudio server string ("unix:/path/to/native"); empty for the
  // desktop's own as libpulse finds it (PULSE_SERVER, client.conf, the user's runtime
  // folder). applicationName names the stream in the server's mixer.
  explicit PulseToneSink(std::string server = {}, std::string applicationName = "workbench");
  PulseToneSink(const PulseToneSink&) = delete;
  PulseToneSink& operator=(const PulseToneSink&) = delete;
  ~PulseToneSink() override;

  bool Play(const ToneSamples& tone, std::stop_token stop) override;

  // How long connecting, and opening the stream, may each take.
  static constexpr std::chrono::seconds kStepTimeout{3};

 private:
  bool OpenStream(std::stop_token stop);

  std::string server_;
  std::string applicationName_;
  std::unique_ptr<PulseConnection> connection_;  // used on the queue's thread only
};

}  // namespace wb::net
