// Jitters the camera for a short time. Each frame the jitter is added after Update (at once when a
// shake starts) and taken back at the end of the frame, so the frame is drawn displaced and the camera
// then rests where the rest of the game put it, however often a shake is restarted and from wherever.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace crepe {

class ScreenShaker : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ScreenShaker>& _Table);

    // Replaces any jitter in progress, taking its offset back first.
    void Shake(bool _FadeOut);
    void Shake(float _Intensity, float _Duration, bool _FadeOut);

    [[nodiscard]] bool IsShaking() const { return m_ShakeCoroutine.IsRunning(); }
    // The jitter the camera carries right now (zero when it carries none). Code that places the camera
    // from its own position during the frame works from the position without it.
    [[nodiscard]] glm::vec3 GetOffset() const { return m_Offset; }

private:
    engine::Routine Jitter(float _Intensity, float _Duration, bool _FadeOut);
    void TakeBackOffset();

    float m_DefaultShakeIntensity = 0.15f;
    float m_DefaultDuration = 0.2f;
    engine::RoutineHandle m_ShakeCoroutine;
    glm::vec3 m_Offset{0.0f};
};

} // namespace crepe
