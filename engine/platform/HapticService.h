// Haptic feedback seam: the game asks for a kind of impact; the platform decides how it feels.
// Desktop without a device: LogHapticService; test double: RecordingHapticService.
#pragma once

#include <string_view>

namespace engine {

enum class HapticKind { LightImpact, HeavyImpact };

[[nodiscard]] constexpr std::string_view HapticKindName(HapticKind _Kind) {
    switch (_Kind) {
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    }
    return "Unknown";
}

class HapticService {
public:
    HapticService() = default;
    virtual ~HapticService() = default;
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    virtual void Play(HapticKind _Kind) = 0;
};

} // namespace engine
