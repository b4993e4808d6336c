// Jitters the camera for a short time. The camera is displaced only while the frame renders, so code
// that moves the camera during the frame is not disturbed.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace crepe {

class ScreenShaker : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ScreenShaker>& _Table);

    // Replaces any jitter in progress.
    void Shake(bool _FadeOut);
    void Shake(float _Intensity, float _Duration, bool _FadeOut);

    [[nodiscard]] bool IsShaking() const { return m_ShakeCoroutine.IsRunning(); }

private:
    engine::Routine Jitter(float _Intensity, float _Duration, bool _FadeOut);

    float m_DefaultShakeIntensity = 0.15f;
    float m_DefaultDuration = 0.2f;
    engine::RoutineHandle m_ShakeCoroutine;
};

} // namespace crepe
