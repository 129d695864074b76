#pragma once
// The machine stamp: cells of table 29 of a report that record the machine it was
// printed or sent from (program version, MAC and IPv4 address, date and time). It
// travels inside the data file and counts in the report's total.
#include <string>
#include <string_view>

#include "statistics/model/state.h"
#include "workbench/core/machine_identity.h"
#include "workbench/core/platform.h"

namespace tervalo {

inline constexpr int kStampTable = 29;
inline constexpr double kProgramVersion = 100;

// Shown when the adapter list cannot be read, followed by the system's error code.
inline constexpr std::string_view kAdapterListFailed = "GetAdaptersInfo failed. err=";
// What the MAC reading gives then.
inline constexpr std::string_view kAdapterListFailedMac = "0";

// Writes the stamp's cells (column, row) of table 29 of one image.
class MachineStamp {
 public:
  explicit MachineStamp(TervaloImage& image) : image_(image) {}

  void WriteVersion();                                // (1, 1)
  void WriteMacAddress(const wb::MacAddress& mac);    // (1..6, 2)
  void WriteAddress(const wb::Ipv4Address& address);  // (1..4, 3)
  void WriteDate(const wb::Date& date);               // (1, 4) day, (2, 4) month, (3, 4) year
  void WriteTime(const wb::TimeOfDay& time);          // (1, 5) hour, (2, 5) minute

 private:
  TervaloImage& image_;
};

// Writes the six bytes into the MAC cells and returns them as text: two upper-case
// hexadecimal digits each, joined by "-", ending in a line feed.
std::string FormatMacAddress(TervaloImage& image, const wb::MacAddress& mac);

// The MAC text of the first Ethernet adapter, also written into the MAC cells.
// When the adapter list cannot be read, shows kAdapterListFailed with the error
// code and gives kAdapterListFailedMac; with no Ethernet adapter it gives the empty
// text. In both cases the cells keep their values.
std::string ReadMacAddress(TervaloImage& image, wb::MachineIdentity& machine, wb::MessageBoxes& boxes);

// "a.b.c.d"
std::string FormatIpv4Address(const wb::Ipv4Address& address);

// The whole stamp as a send writes it: the version, the MAC address (read as above),
// the host name's address (kept when it does not resolve), the date and the time.
void WriteSendStamp(TervaloImage& image, wb::MachineIdentity& machine, wb::MessageBoxes& boxes,
                    const wb::Date& date, const wb::TimeOfDay& time);

}  // namespace tervalo
