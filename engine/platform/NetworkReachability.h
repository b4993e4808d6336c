// Whether the network can be reached, for features that need it (ads, for one). Desktop:
// SystemNetworkReachability; test double: FixedNetworkReachability.
#pragma once

namespace engine {

class NetworkReachability {
public:
    NetworkReachability() = default;
    virtual ~NetworkReachability() = default;
    NetworkReachability(const NetworkReachability&) = delete;
    NetworkReachability& operator=(const NetworkReachability&) = delete;

    [[nodiscard]] virtual bool IsReachable() const = 0;
};

} // namespace engine
