/*
 * Displaces its own object by a random offset for a limited time, using a routine that adds the
 * offset, waits for the end of the frame and removes it again. Both ways of starting a shake end
 * in the same restart: stop the routine, undo the offset, start anew. The offset is the state they
 * share, so it must be recorded before the object moves and cleared once undone.
 */
#include "game/garnish/ScreenShaker.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace crepe {

void ScreenShaker::Reflect(engine::FieldTable<ScreenShaker>& _Table) {
    _Table.Field("m_DefaultShakeIntensity", &ScreenShaker::m_DefaultShakeIntensity)
        .Field("m_DefaultDuration", &ScreenShaker::m_DefaultDuration);
}

ENGINE_COMPONENT(ScreenShaker);

void ScreenShaker::Shake(bool _FadeOut) {
    Shake(m_DefaultShakeIntensity, m_DefaultDuration, _FadeOut);
}

void ScreenShaker::Shake(float _Intensity, float _Duration, bool _FadeOut) {
    // A jitter stopped while the camera carries its offset would never take it back.
    m_ShakeCoroutine.Stop();
    TakeBackOffset();
    m_ShakeCoroutine = StartRoutine(Jitter(_Intensity, _Duration, _FadeOut));
}

void ScreenShaker::TakeBackOffset() {
    if (m_Offset == glm::vec3(0.0f)) {
        return;
    }
    // Only the jitter: the camera's own moves during the frame must survive it.
    engine::Transform* camera = GetTransform();
    camera->SetPosition(camera->GetPosition() - m_Offset);
    m_Offset = glm::vec3(0.0f);
}

engine::Routine ScreenShaker::Jitter(float _Intensity, float _Duration, bool _FadeOut) {
    float t = 0.0f;
    float intensity = _Intensity;
    // A duration of zero or less never enters the loop, so nothing moves and the division below
    // always has a positive divisor.
    while (t < _Duration) {
        engine::Transform* camera = GetTransform();
        const glm::vec2 jitter = engine::Random::InsideUnitCircle();
        m_Offset = glm::vec3(jitter.x, jitter.y, 0.0f) * intensity;
        camera->SetPosition(camera->GetPosition() + m_Offset);
        co_await engine::EndOfFrame{};
        TakeBackOffset();
        co_await engine::NextFrame{};
        if (_FadeOut) {
            // The fade works on the already faded intensity, so it falls faster than a straight
            // line. With 0.15 over 0.2 s and frames of 0.05 s, the strengths are 0.15, 0.15,
            // 0.1125 and about 0.056.
            intensity = engine::Mathf::Lerp(intensity, 0.0f, t / _Duration);
        }
        t += engine::Time::GetDeltaTime();
    }
}

} // namespace crepe
