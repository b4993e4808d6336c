// Analytics seam: the game only initialises it at start-up and sends no events of its own.
// Desktop: LogAnalytics (nothing leaves the machine); test double: RecordingAnalytics.
#pragma once

#include "engine/core/Log.h"

namespace engine {

class Analytics {
public:
    Analytics() = default;
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    virtual void Initialize() = 0;
};

class LogAnalytics final : public Analytics {
public:
    void Initialize() override { Log::Info("Analytics initialised (desktop: no events are sent)"); }
};

class RecordingAnalytics final : public Analytics {
public:
    void Initialize() override { ++m_InitializeCount; }
    [[nodiscard]] int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace engine
