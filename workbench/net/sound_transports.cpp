/*
 * Builds a transport table once, on first call, and returns that same table on every call. Its
 * tone-sink factory makes a PulseToneSink for the given server and application name.
 */
#include <memory>
#include <string>

#include "workbench/net/pulse_tone_sink.h"
#include "workbench/net/transport_table.h"

namespace wb::net {

const wb::TransportModule& SoundTransports() {
  static const wb::TransportModule table{
      .newToneSink = [](const std::string& server,
                        const std::string& applicationName) -> std::unique_ptr<wb::ToneSink> {
        return std::make_unique<PulseToneSink>(server, applicationName);
      },
  };
  return table;
}

}  // namespace wb::net
