/*
 * Tells the program its machine, user and network identity on Linux. Interfaces come from reading
 * one sysfs folder per interface, and the first Ethernet adapter is chosen from them. Its MAC
 * address answers FirstEthernetAdapter. HostAddress resolves the host name and falls back to that
 * adapter's IPv4 address from getifaddrs. The user comes from the password database, with USER and
 * LOGNAME as fallbacks.
 */
#include "workbench/core/machine_identity.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "workbench/system/file_io.h"

namespace wb {
namespace {

// Gives the file's first line with trailing whitespace removed. A missing or empty file gives
// none, while a file holding only "\n" gives an empty string.
std::optional<std::string> ReadLine(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text || text->empty()) return std::nullopt;
  std::string line = text->substr(0, text->find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

std::optional<int> ReadNumber(const std::filesystem::path& file) {
  const auto line = ReadLine(file);
  if (!line || line->empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(line->c_str(), &end, 10);
  // Rejects trailing text, a negative value and anything above the int32 maximum. For example,
  // "3\n" reads as 3 and "3x" as none.
  if (errno != 0 || *end != '\0' || value < 0 || value > 0x7fffffff) return std::nullopt;
  return static_cast<int>(value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Ipv4Address ToOctets(const in_addr& address) {
  Ipv4Address octets{};
  std::memcpy(octets.data(), &address.s_addr, 4);  // network order: the first octet first
  return octets;
}

// The IPv4 address of the named interface, from the kernel's address list.
std::optional<Ipv4Address> InterfaceAddress(const std::string& name) {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return std::nullopt;
  std::optional<Ipv4Address> found;
  // Takes the name's first IPv4 entry and stops there; entries of other families for the same name
  // are skipped.
  for (const ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || name != a->ifa_name) continue;
    sockaddr_in in{};
    std::memcpy(&in, a->ifa_addr, sizeof in);
    found = ToOctets(in.sin_addr);
  }
  ::freeifaddrs(list);
  return found;
}

std::optional<std::string> HostName() {
  char name[1024] = {};
  // The buffer starts zeroed and gethostname gets one byte less than its size, so the name is
  // always terminated even when cut short.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
  return std::string(name);
}

}  // namespace

std::optional<MacAddress> ParseMacAddress(std::string_view text) {
  // Six hex pairs and five colons make 17 characters. Pair i sits at 3i and 3i+1, with its colon
  // at 3i+2; the last pair has none. For example, "0A:..." gives 0x0A first.
  if (text.size() != 17) return std::nullopt;
  MacAddress mac{};
  for (std::size_t i = 0; i < 6; ++i) {
    const int high = HexDigit(text[3 * i]);
    const int low = HexDigit(text[3 * i + 1]);
    if (high < 0 || low < 0 || (i < 5 && text[3 * i + 2] != ':')) return std::nullopt;
    mac[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return mac;
}

NetworkInterfaceList ReadNetworkInterfaces(const std::filesystem::path& classFolder) {
  NetworkInterfaceList list;
  std::error_code error;
  std::filesystem::directory_iterator it(classFolder, error);
  if (error) {
    // A failed open always leaves errorCode nonzero, falling back to EIO when the error carries 0.
    list.errorCode = error.value() != 0 ? error.value() : EIO;
    return list;
  }
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    // An error while stepping ends the walk but keeps the interfaces read so far, with errorCode
    // left 0.
    if (error) break;
    const std::filesystem::path folder = it->path();
    NetworkInterface entry;
    entry.name = folder.filename().string();
    const auto index = ReadNumber(folder / "ifindex");
    const auto type = ReadNumber(folder / "type");
    if (!index || !type) continue;  // not an interface folder
    entry.index = *index;
    entry.hardwareType = *type;
    std::error_code ignored;
    entry.wireless = std::filesystem::exists(folder / "wireless", ignored) ||
                     std::filesystem::exists(folder / "phy80211", ignored);
    entry.hasDevice = std::filesystem::exists(folder / "device", ignored);
    if (const auto text = ReadLine(folder / "address")) entry.address = ParseMacAddress(*text);
    list.interfaces.push_back(std::move(entry));
  }
  // A stable sort keeps directory order among equal indices.
  std::stable_sort(list.interfaces.begin(), list.interfaces.end(),
                   [](const NetworkInterface& a, const NetworkInterface& b) { return a.index < b.index; });
  return list;
}

const NetworkInterface* FindFirstEthernetAdapter(const std::vector<NetworkInterface>& interfaces) {
  constexpr int kEthernet = 1;
  const NetworkInterface* firstVirtual = nullptr;
  for (const NetworkInterface& i : interfaces) {
    if (i.hardwareType != kEthernet || i.wireless || !i.address) continue;
    // A device-backed adapter wins at once. Otherwise the first virtual match is kept, so a later
    // device-backed one still beats it.
    if (i.hasDevice) return &i;
    if (firstVirtual == nullptr) firstVirtual = &i;
  }
  return firstVirtual;
}

std::optional<Ipv4Address> ChooseHostAddress(const std::vector<Ipv4Address>& resolved,
                                             std::optional<Ipv4Address> adapterAddress) {
  for (const Ipv4Address& a : resolved)
    if (a[0] != 127) return a;
  return adapterAddress;
}

LinuxMachineIdentity::LinuxMachineIdentity(std::filesystem::path classFolder) : classFolder_(std::move(classFolder)) {}

EthernetAdapterLookup LinuxMachineIdentity::FirstEthernetAdapter() {
  const NetworkInterfaceList list = ReadNetworkInterfaces(classFolder_);
  // A read error gives the errno with no address; no adapter gives {0, none}. A found adapter
  // always has an address, since the search requires one.
  if (list.errorCode != 0) return {list.errorCode, std::nullopt};
  const NetworkInterface* adapter = FindFirstEthernetAdapter(list.interfaces);
  if (adapter == nullptr) return {};
  return {0, adapter->address};
}

std::optional<Ipv4Address> LinuxMachineIdentity::HostAddress() {
  std::vector<Ipv4Address> resolved;
  if (const auto name = HostName()) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address
    addrinfo* result = nullptr;
    if (::getaddrinfo(name->c_str(), nullptr, &hints, &result) == 0) {
      for (const addrinfo* a = result; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
        sockaddr_in in{};
        std::memcpy(&in, a->ai_addr, sizeof in);
        resolved.push_back(ToOctets(in.sin_addr));
      }
      ::freeaddrinfo(result);
    }
  }
  // A failed resolve leaves resolved empty, so the adapter's address decides. A failed folder read
  // leaves no adapter, and the result is none.
  std::optional<Ipv4Address> adapterAddress;
  const NetworkInterfaceList list = ReadNetworkInterfaces(classFolder_);
  if (const NetworkInterface* adapter = FindFirstEthernetAdapter(list.interfaces))
    adapterAddress = InterfaceAddress(adapter->name);
  return ChooseHostAddress(resolved, adapterAddress);
}

std::optional<std::string> LinuxMachineIdentity::UserName() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may give -1 when it has no limit to report; a fixed buffer of 16384 bytes is used
  // then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return std::string(found->pw_name);
  // Asked only when the password database has no name for the effective user. Empty values are
  // skipped.
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') return std::string(value);
  return std::nullopt;
}

std::optional<std::string> LinuxMachineIdentity::ComputerName() { return HostName(); }

}  // namespace wb
