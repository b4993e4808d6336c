// Desktop network reachability: some network interface is up and running with an address that can reach
// beyond this machine. An override lets the app or a test force the answer.
#pragma once

#include "engine/platform/NetworkReachability.h"

#include <optional>

struct sockaddr;

namespace engine {

class SystemNetworkReachability final : public NetworkReachability {
public:
    // Asks the system on every call (getifaddrs), so keep calls to moments that need the answer.
    [[nodiscard]] bool IsReachable() const override;

    // A value forces IsReachable(); empty returns to asking the system.
    void SetOverride(std::optional<bool> _Reachable) { m_Override = _Reachable; }
    [[nodiscard]] std::optional<bool> Override() const { return m_Override; }

    // Whether an interface with these flags (IFF_...) and this address counts: up, running, not loopback,
    // with an IPv4 or IPv6 address that is neither loopback nor link-local. Link-local addresses are
    // refused because every live interface carries one even where no network answers.
    [[nodiscard]] static bool IsUsableInterface(unsigned int _Flags, const sockaddr* _Address);

private:
    std::optional<bool> m_Override;
};

} // namespace engine
