/*
 * Writes the machine stamp into table kStampTable of an image and turns its MAC and IPv4 parts
 * into text. MachineStamp holds one image by reference, and each Write method fills one row of
 * cells. FormatMacAddress goes through it for row 2, and ReadMacAddress passes the first Ethernet
 * adapter's address on to FormatMacAddress. WriteSendStamp calls the writers in a fixed order:
 * version, MAC, host address, date, time.
 */
#include "statistics/model/machine_stamp.h"

#include <cstdio>

namespace tervalo {

void MachineStamp::WriteVersion() { image_.at(kStampTable, 1, 1) = kProgramVersion; }

void MachineStamp::WriteMacAddress(const wb::MacAddress& mac) {
  // Byte i - 1 goes to column i, so byte 0 of the MAC lands in column 1.
  for (int i = 1; i <= 6; ++i) image_.at(kStampTable, i, 2) = mac[static_cast<std::size_t>(i - 1)];
}

void MachineStamp::WriteAddress(const wb::Ipv4Address& address) {
  for (int i = 1; i <= 4; ++i) image_.at(kStampTable, i, 3) = address[static_cast<std::size_t>(i - 1)];
}

void MachineStamp::WriteDate(const wb::Date& date) {
  image_.at(kStampTable, 1, 4) = date.day;
  image_.at(kStampTable, 2, 4) = date.month;
  image_.at(kStampTable, 3, 4) = date.year;
}

void MachineStamp::WriteTime(const wb::TimeOfDay& time) {
  image_.at(kStampTable, 1, 5) = time.hour;
  image_.at(kStampTable, 2, 5) = time.minute;
}

std::string FormatMacAddress(TervaloImage& image, const wb::MacAddress& mac) {
  MachineStamp(image).WriteMacAddress(mac);
  std::string text;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    char hex[4];
    // %02X pads each byte to two digits: 10 gives "0A". Four chars hold the two digits and the
    // terminator.
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(mac[i]));
    text += hex;
    // Every byte but the last is followed by "-", and the last by a line feed.
    text += i + 1 < mac.size() ? "-" : "\n";
  }
  return text;
}

std::string ReadMacAddress(TervaloImage& image, wb::MachineIdentity& machine, wb::MessageBoxes& boxes) {
  const wb::EthernetAdapterLookup adapter = machine.FirstEthernetAdapter();
  // The error is tested before the address, so a failed lookup writes no MAC cells even if an
  // address came back.
  if (adapter.errorCode != 0) {
    boxes.Show(std::string(kAdapterListFailed) + std::to_string(static_cast<unsigned>(adapter.errorCode)));
    return std::string(kAdapterListFailedMac);
  }
  if (!adapter.address) return {};
  return FormatMacAddress(image, *adapter.address);
}

std::string FormatIpv4Address(const wb::Ipv4Address& address) {
  char text[20];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
  return text;
}

void WriteSendStamp(TervaloImage& image, wb::MachineIdentity& machine, wb::MessageBoxes& boxes,
                    const wb::Date& date, const wb::TimeOfDay& time) {
  MachineStamp stamp(image);
  stamp.WriteVersion();
  // The returned text is dropped, since only the cell write is wanted here. A failed lookup shows
  // its message box partway through the stamp.
  ReadMacAddress(image, machine, boxes);
  // With no host address, row 3 keeps whatever it held.
  if (const auto address = machine.HostAddress()) stamp.WriteAddress(*address);
  stamp.WriteDate(date);
  stamp.WriteTime(time);
}

}  // namespace tervalo
