// Test double of the analytics seam: counts the initialisations.
#pragma once

#include "engine/platform/Analytics.h"

namespace engine {

class RecordingAnalytics final : public Analytics {
public:
    void Initialize() override { ++m_InitializeCount; }
    [[nodiscard]] int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace engine
