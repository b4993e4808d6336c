// Test double network reachability: answers whatever it was set to.
#pragma once

#include "engine/platform/NetworkReachability.h"

namespace engine {

class FixedNetworkReachability final : public NetworkReachability {
public:
    explicit FixedNetworkReachability(bool _Reachable = true) : m_Reachable(_Reachable) {}

    [[nodiscard]] bool IsReachable() const override { return m_Reachable; }
    void SetReachable(bool _Reachable) { m_Reachable = _Reachable; }

private:
    bool m_Reachable = true;
};

} // namespace engine
