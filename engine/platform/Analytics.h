// Analytics seam: the game only initialises it at start-up and sends no events of its own.
// Desktop: LogAnalytics (nothing leaves the machine); test double: RecordingAnalytics.
#pragma once

namespace engine {

class Analytics {
public:
    Analytics() = default;
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    virtual void Initialize() = 0;
};

} // namespace engine
