// Desktop haptics through SDL's haptic API: a rumble of the first device that can rumble (a gamepad,
// for instance). Without such a device the desktop falls back to LogHapticService.
#pragma once

#include "engine/platform/HapticService.h"

#include <memory>

namespace engine {

class SdlHapticService final : public HapticService {
public:
    // Rumble strength (0..1) and length of each kind of impact.
    static constexpr float c_LightStrength = 0.35f;
    static constexpr unsigned c_LightMilliseconds = 25;
    static constexpr float c_HeavyStrength = 0.9f;
    static constexpr unsigned c_HeavyMilliseconds = 60;

    // The first haptic device with rumble; null when SDL finds none.
    [[nodiscard]] static std::unique_ptr<SdlHapticService> Open();
    // The desktop's haptic service: SDL rumble when a device is present, else the logging stand-in.
    [[nodiscard]] static std::unique_ptr<HapticService> CreateForDesktop();

    ~SdlHapticService() override;
    void Play(HapticKind _Kind) override;

private:
    struct Device;
    explicit SdlHapticService(std::unique_ptr<Device> _Device);
    std::unique_ptr<Device> m_Device;
};

} // namespace engine
