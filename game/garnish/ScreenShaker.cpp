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
    m_ShakeCoroutine.Stop();
    m_ShakeCoroutine = StartRoutine(Jitter(_Intensity, _Duration, _FadeOut));
}

engine::Routine ScreenShaker::Jitter(float _Intensity, float _Duration, bool _FadeOut) {
    float t = 0.0f;
    float intensity = _Intensity;
    while (t < _Duration) {
        engine::Transform* camera = GetTransform();
        const glm::vec2 jitter = engine::Random::InsideUnitCircle();
        const glm::vec3 offset = glm::vec3(jitter.x, jitter.y, 0.0f) * intensity;
        camera->SetPosition(camera->GetPosition() + offset);
        co_await engine::EndOfFrame{};
        // Take back only the jitter: the camera's own easing during the frame must survive it.
        camera->SetPosition(camera->GetPosition() - offset);
        co_await engine::NextFrame{};
        if (_FadeOut) {
            intensity = engine::Mathf::Lerp(intensity, 0.0f, t / _Duration);
        }
        t += engine::Time::GetDeltaTime();
    }
}

} // namespace crepe
