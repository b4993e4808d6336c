// Network reachability in the browser: navigator.onLine, which says whether the device is connected
// at all (not whether a given server answers).
#pragma once

#include "engine/platform/NetworkReachability.h"

namespace engine {

class BrowserNetworkReachability final : public NetworkReachability {
public:
    [[nodiscard]] bool IsReachable() const override;
};

} // namespace engine
