// Looks for a usable network interface through getifaddrs, and keeps the answer for a moment.
#include "engine/platform/desktop/SystemNetworkReachability.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <utility>

namespace engine {

// Steady time never jumps when the system clock is set, so the refresh interval keeps its length.
SystemNetworkReachability::SystemNetworkReachability()
    : SystemNetworkReachability([] { return std::chrono::steady_clock::now(); }, &HasUsableInterface) {}

SystemNetworkReachability::SystemNetworkReachability(TimeSource _Now, Probe _Probe)
    : m_Now(std::move(_Now)), m_Probe(std::move(_Probe)) {}

bool SystemNetworkReachability::IsUsableInterface(unsigned int _Flags, const sockaddr* _Address) {
    const unsigned int required = IFF_UP | IFF_RUNNING;
    // Both required bits must be set, hence the comparison with the whole mask. The null test
    // guards the family read below, as getifaddrs may list an interface without an address.
    if ((_Flags & required) != required || (_Flags & IFF_LOOPBACK) != 0 || _Address == nullptr) {
        return false;
    }
    if (_Address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(_Address);
        const std::uint32_t address = ntohl(ipv4->sin_addr.s_addr);
        const bool loopback = (address >> 24) == 127;
        const bool linkLocal = (address >> 16) == 0xA9FE; // 169.254.0.0/16
        return address != 0 && !loopback && !linkLocal;
    }
    if (_Address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(_Address);
        const in6_addr& address = ipv6->sin6_addr;
        return !IN6_IS_ADDR_UNSPECIFIED(&address) && !IN6_IS_ADDR_LOOPBACK(&address) &&
               !IN6_IS_ADDR_LINKLOCAL(&address);
    }
    return false;
}

// An override returns before the clock or probe is touched and leaves the cached answer in place.
// Otherwise, an answer taken at 1000 ms serves until 1499 ms and is renewed at 1500 ms.
bool SystemNetworkReachability::IsReachable() const {
    if (m_Override) {
        return *m_Override;
    }
    const std::chrono::steady_clock::time_point now = m_Now();
    if (!m_Answer || now - m_AnsweredAt >= c_RefreshInterval) {
        m_Answer = m_Probe();
        m_AnsweredAt = now;
    }
    return *m_Answer;
}

bool SystemNetworkReachability::HasUsableInterface() {
    ifaddrs* interfaces = nullptr;
    // A failed listing counts as unreachable, and IsReachable caches that like any other answer.
    if (getifaddrs(&interfaces) != 0) {
        Log::Warning("Network reachability: cannot list network interfaces: ", std::strerror(errno));
        return false;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        reachable = IsUsableInterface(entry->ifa_flags, entry->ifa_addr);
    }
    // The list belongs to this function, so it is freed only after the loop has finished reading
    // it.
    freeifaddrs(interfaces);
    return reachable;
}

} // namespace engine
