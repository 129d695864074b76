// The machine identity on Linux: the first Ethernet adapter from a sysfs-like
// folder, the choice of the host name's address, and the real machine's answers.
#include "workbench/core/machine_identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_folder.h"

namespace wb {
namespace {

using testing_fakes::TempFolder;

// One interface as the fake folder describes it. device and wireless decide whether the "device"
// and "wireless" subfolders exist.
struct FakeInterface {
  const char* name;
  int index;
  int type;
  const char* address;
  bool device = true;
  bool wireless = false;
};

// Writes the files the kernel shows for each interface.
void MakeInterfaces(const std::filesystem::path& root, std::initializer_list<FakeInterface> interfaces) {
  for (const FakeInterface& i : interfaces) {
    const std::filesystem::path folder = root / i.name;
    std::filesystem::create_directories(folder);
    // Each value is written on its own line, with a trailing newline.
    std::ofstream(folder / "ifindex") << i.index << "\n";
    std::ofstream(folder / "type") << i.type << "\n";
    std::ofstream(folder / "address") << i.address << "\n";
    if (i.device) std::filesystem::create_directory(folder / "device");
    if (i.wireless) std::filesystem::create_directory(folder / "wireless");
  }
}

TEST(MachineIdentityTest, ParsesHardwareAddresses) {
  EXPECT_EQ(ParseMacAddress("02:fc:00:0A:ff:01"), (MacAddress{0x02, 0xFC, 0x00, 0x0A, 0xFF, 0x01}));
  for (const char* bad : {"", "02:fc:00:0a:ff", "02:fc:00:0a:ff:0g", "02-fc-00-0a-ff-01", "02:fc:00:0a:ff:01:"})
    EXPECT_FALSE(ParseMacAddress(bad).has_value()) << bad;
}

TEST(MachineIdentityTest, FirstEthernetAdapterIsTheFirstWiredOneBackedByADeviceInIndexOrder) {
  TempFolder root;
  // lo, ifb0 and sit0 lack a device folder, and wlan0 is wireless, so only eth9 and eth1 remain.
  // The lower ifindex wins over listing order: eth1 (5) beats eth9 (6).
  MakeInterfaces(root.path(), {
                                  {"lo", 1, 772, "00:00:00:00:00:00", false},
                                  {"ifb0", 2, 1, "2a:99:fe:24:82:69", false},  // virtual
                                  {"wlan0", 3, 1, "10:00:00:00:00:03", true, true},
                                  {"sit0", 4, 776, "00:00:00:00", false},
                                  {"eth9", 6, 1, "10:00:00:00:00:06"},
                                  {"eth1", 5, 1, "10:00:00:00:00:05"},  // listed later, lower index
                              });
  LinuxMachineIdentity machine(root.path());
  const EthernetAdapterLookup lookup = machine.FirstEthernetAdapter();
  // A zero error code means the interface list was read.
  EXPECT_EQ(lookup.errorCode, 0);
  EXPECT_EQ(lookup.address, (MacAddress{0x10, 0, 0, 0, 0, 0x05}));

  // The list keeps every interface, skipped ones included. sit0's four-byte address does not parse
  // as six bytes, so it has none.
  const NetworkInterfaceList list = ReadNetworkInterfaces(root.path());
  ASSERT_EQ(list.interfaces.size(), 6u);
  EXPECT_EQ(list.interfaces.front().name, "lo");
  EXPECT_TRUE(list.interfaces[2].wireless);
  EXPECT_FALSE(list.interfaces[3].address.has_value());  // a tunnel's short address
}

TEST(MachineIdentityTest, WithoutADeviceBackedAdapterTheFirstVirtualEthernetOneCounts) {
  TempFolder root;
  MakeInterfaces(root.path(), {{"lo", 1, 772, "00:00:00:00:00:00", false},
                               {"veth1", 3, 1, "aa:00:00:00:00:03", false},
                               {"veth0", 2, 1, "aa:00:00:00:00:02", false}});
  // With no device-backed Ethernet adapter, the virtual one with the lowest index counts: veth0
  // (2) rather than veth1 (3).
  EXPECT_EQ(LinuxMachineIdentity(root.path()).FirstEthernetAdapter().address, (MacAddress{0xAA, 0, 0, 0, 0, 2}));
}

TEST(MachineIdentityTest, NoEthernetAdapterAndAnUnreadableListAreTold) {
  TempFolder root;
  MakeInterfaces(root.path(), {{"lo", 1, 772, "00:00:00:00:00:00", false},
                               {"wlan0", 2, 1, "10:00:00:00:00:02", true, true}});
  // Finding nothing is not an error: the code stays 0 and the address is absent.
  const EthernetAdapterLookup none = LinuxMachineIdentity(root.path()).FirstEthernetAdapter();
  EXPECT_EQ(none.errorCode, 0);
  EXPECT_FALSE(none.address.has_value());

  // A list that cannot be read gives a nonzero code and no address, which tells it apart from
  // finding nothing.
  const EthernetAdapterLookup failed = LinuxMachineIdentity(root / "missing").FirstEthernetAdapter();
  EXPECT_NE(failed.errorCode, 0);
  EXPECT_FALSE(failed.address.has_value());
}

TEST(MachineIdentityTest, HostAddressSkipsLoopbackAndFallsBackToTheAdapter) {
  const Ipv4Address lan{10, 1, 2, 3}, other{172, 16, 0, 9}, adapter{192, 0, 2, 2};
  const Ipv4Address loop{127, 0, 0, 1}, debianLoop{127, 0, 1, 1};
  struct Case {
    std::vector<Ipv4Address> resolved;
    std::optional<Ipv4Address> adapter, expected;
  };
  const Case cases[] = {
      {{lan, other}, adapter, lan},
      {{loop, debianLoop, other}, adapter, other},
      {{debianLoop}, adapter, adapter},
      {{}, adapter, adapter},
      {{loop}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseHostAddress(c.resolved, c.adapter), c.expected);
}

TEST(MachineIdentityTest, ThisMachineAnswers) {
  LinuxMachineIdentity machine;
  char host[1024] = {};
  // One byte less than the buffer is passed, so the zeroed last byte ends the name even if it is
  // truncated.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(machine.ComputerName(), std::string(host));
  const auto user = machine.UserName();
  ASSERT_TRUE(user.has_value());
  EXPECT_FALSE(user->empty());
  // The host address may be absent. When present, it must not be a 127.x loopback address.
  if (const auto address = machine.HostAddress()) {
    EXPECT_NE((*address)[0], 127);
  }
  // On a real machine the interface list must be readable, whether or not an adapter is found.
  EXPECT_EQ(machine.FirstEthernetAdapter().errorCode, 0);
}

}  // namespace
}  // namespace wb
