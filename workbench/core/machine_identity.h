#pragma once
// Who and where the program runs: the hardware address of the machine's first
// Ethernet adapter, the IPv4 address of its host name, the user and the computer
// name. The real implementation asks Linux; tests use testing/fake_machine.h.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

using MacAddress = std::array<std::uint8_t, 6>;
using Ipv4Address = std::array<std::uint8_t, 4>;

// What the system says about its first Ethernet adapter.
struct EthernetAdapterLookup {
  int errorCode = 0;                  // not 0: the adapter list could not be read (an errno value)
  std::optional<MacAddress> address;  // none: no adapter of the Ethernet type
};

class MachineIdentity {
 public:
  virtual ~MachineIdentity() = default;
  virtual EthernetAdapterLookup FirstEthernetAdapter() = 0;
  // The first IPv4 address of this machine's host name; none when nothing resolves.
  virtual std::optional<Ipv4Address> HostAddress() = 0;
  // None when the system cannot give the name.
  virtual std::optional<std::string> UserName() = 0;
  virtual std::optional<std::string> ComputerName() = 0;
};

// One network interface as the kernel's interface folder describes it.
struct NetworkInterface {
  std::string name;
  int index = 0;
  int hardwareType = 0;  // ARPHRD_* code: 1 is Ethernet
  bool wireless = false;
  bool hasDevice = false;  // backed by a device rather than purely virtual (ifb, veth, bridges)
  std::optional<MacAddress> address;
};

struct NetworkInterfaceList {
  int errorCode = 0;  // not 0: the folder could not be read
  std::vector<NetworkInterface> interfaces;  // in index order
};

// Reads the interfaces of a sysfs class folder such as /sys/class/net.
NetworkInterfaceList ReadNetworkInterfaces(const std::filesystem::path& classFolder);

// The first adapter of the Ethernet type: in index order, the first Ethernet
// interface that is not wireless, has a hardware address and is backed by a device;
// when no interface is backed by a device, the first such virtual one. Null: none.
const NetworkInterface* FindFirstEthernetAdapter(const std::vector<NetworkInterface>& interfaces);

// The host name's address: the first resolved address that is not a loopback
// address (127.0.0.0/8), else the first Ethernet adapter's own address, else none.
std::optional<Ipv4Address> ChooseHostAddress(const std::vector<Ipv4Address>& resolved,
                                             std::optional<Ipv4Address> adapterAddress);

// "aa:bb:cc:dd:ee:ff" (either case); none for anything else.
std::optional<MacAddress> ParseMacAddress(std::string_view text);

// The machine as Linux describes it: the interfaces from sysfs, the host name
// through the resolver (getaddrinfo), the adapter's address from getifaddrs, the
// user from the password database.
class LinuxMachineIdentity : public MachineIdentity {
 public:
  explicit LinuxMachineIdentity(std::filesystem::path classFolder = "/sys/class/net");
  EthernetAdapterLookup FirstEthernetAdapter() override;
  std::optional<Ipv4Address> HostAddress() override;
  std::optional<std::string> UserName() override;
  std::optional<std::string> ComputerName() override;

 private:
  std::filesystem::path classFolder_;
};

}  // namespace wb
