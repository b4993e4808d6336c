// Desktop analytics: nothing leaves the machine, initialising is only logged.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"

namespace engine {

class LogAnalytics final : public Analytics {
public:
    void Initialize() override { Log::Info("Analytics initialised (desktop: no events are sent)"); }
};

} // namespace engine
