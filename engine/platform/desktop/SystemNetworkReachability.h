// Desktop network reachability: some network interface is up and running with an address that can reach
// beyond this machine. An override lets the app or a test force the answer.
#pragma once

#include "engine/platform/NetworkReachability.h"

#include <chrono>
#include <functional>
#include <optional>

struct sockaddr;

namespace engine {

class SystemNetworkReachability final : public NetworkReachability {
public:
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;
    using Probe = std::function<bool()>;

    // Listing the interfaces costs system calls; the game asks every frame, so one answer serves this
    // long before the system is asked again.
    static constexpr std::chrono::milliseconds c_RefreshInterval{500};

    // Steady time, and the system's interfaces.
    SystemNetworkReachability();
    // _Now tells the time the refresh interval is measured in and _Probe answers for the system (tests).
    SystemNetworkReachability(TimeSource _Now, Probe _Probe);

    // The override if set, else the system's answer, at most c_RefreshInterval old.
    [[nodiscard]] bool IsReachable() const override;

    // A value forces IsReachable(); empty returns to asking the system.
    void SetOverride(std::optional<bool> _Reachable) { m_Override = _Reachable; }
    [[nodiscard]] std::optional<bool> Override() const { return m_Override; }

    // Whether an interface with these flags (IFF_...) and this address counts: up, running, not loopback,
    // with an IPv4 or IPv6 address that is neither loopback nor link-local. Link-local addresses are
    // refused because every live interface carries one even where no network answers.
    [[nodiscard]] static bool IsUsableInterface(unsigned int _Flags, const sockaddr* _Address);
    // Asks the system now (getifaddrs) whether any interface is usable.
    [[nodiscard]] static bool HasUsableInterface();

private:
    TimeSource m_Now;
    Probe m_Probe;
    std::optional<bool> m_Override;
    mutable std::optional<bool> m_Answer;
    mutable std::chrono::steady_clock::time_point m_AnsweredAt;
};

} // namespace engine
