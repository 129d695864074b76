#pragma once
// A machine identity that answers as told and counts the questions.
#include <optional>
#include <string>

#include "workbench/core/machine_identity.h"

namespace testing_fakes {

class FakeMachineIdentity : public wb::MachineIdentity {
 public:
  wb::EthernetAdapterLookup FirstEthernetAdapter() override {
    ++adapterReads;
    return {adapterError, adapterError != 0 ? std::nullopt : mac};
  }
  std::optional<wb::Ipv4Address> HostAddress() override {
    ++addressLookups;
    return address;
  }
  std::optional<std::string> UserName() override { return user; }
  std::optional<std::string> ComputerName() override { return computer; }

  int adapterError = 0;  // not 0: the adapter list cannot be read
  std::optional<wb::MacAddress> mac = wb::MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF};
  std::optional<wb::Ipv4Address> address = wb::Ipv4Address{10, 20, 30, 140};
  std::optional<std::string> user = "operator";
  std::optional<std::string> computer = "OFFICE-PC";
  int adapterReads = 0;
  int addressLookups = 0;
};

}  // namespace testing_fakes
