// Haptics in the browser through the vibration API (phones' browsers mostly have it; desktop browsers
// and some phones do not, and then each impact is an info line as on the desktop). A browser only
// vibrates after the player has touched the page.
#pragma once

#include "engine/platform/HapticService.h"

namespace engine {

class VibrationHapticService final : public HapticService {
public:
    // Pulse lengths; the API has no strength, so a heavier impact is a longer pulse.
    static constexpr int c_LightMilliseconds = 15;
    static constexpr int c_HeavyMilliseconds = 45;

    VibrationHapticService();

    void Play(HapticKind _Kind) override;
    [[nodiscard]] bool CanVibrate() const { return m_CanVibrate; }

private:
    bool m_CanVibrate = false;
};

} // namespace engine
