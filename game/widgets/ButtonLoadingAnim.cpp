// ButtonLoadingAnim: making the ring and stepping it.
#include "game/widgets/ButtonLoadingAnim.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace crepe {

// Builds a ring of image dots under its own transform and runs a colour and size ramp round it.
// Play clears the old ring, places new dots and starts Step, which paints, waits and moves
// m_StartIndex on by one. Paint turns each dot's distance from that index into a gradient position
// and a scale.
void ButtonLoadingAnim::Reflect(engine::FieldTable<ButtonLoadingAnim>& _Table) {
    _Table.Field("m_RoundCount", &ButtonLoadingAnim::m_RoundCount)
        .Field("m_RoundRadiusRange", &ButtonLoadingAnim::m_RoundRadiusRange)
        .Field("m_AnimDuration", &ButtonLoadingAnim::m_AnimDuration)
        .Field("m_Radius", &ButtonLoadingAnim::m_Radius)
        .Field("m_RoundPrefab", &ButtonLoadingAnim::m_RoundPrefab)
        .Field("m_Gradient", &ButtonLoadingAnim::m_Gradient);
}

ENGINE_COMPONENT(ButtonLoadingAnim);

void ButtonLoadingAnim::Play() {
    // A second Play would otherwise leave the first ring's dots and sequence behind.
    Stop();
    for (int i = 0; i < m_RoundCount; ++i) {
        engine::Image* dot = engine::Instantiate(m_RoundPrefab, GetTransform());
        if (dot == nullptr) {
            // A dot that could not be made leaves a gap: the angles depend on i, so the others
            // keep their places.
            continue;
        }
        // With 8 dots, i = 2 gives a quarter turn, which at radius 40 is the point (0, 40).
        const float angle =
            static_cast<float>(i) * 2.0f * engine::Mathf::c_PI / static_cast<float>(m_RoundCount);
        dot->GetTransform()->SetLocalPosition(glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * m_Radius);
        m_Rounds.emplace_back(dot);
    }
    m_StartIndex = 0;
    m_StepRoutine = StartRoutine(Step());
}

void ButtonLoadingAnim::Stop() {
    // Stepping ends before the dots go, so no later step paints a ring that is being removed.
    m_StepRoutine.Stop();
    for (const engine::Ref<engine::Image>& dot : m_Rounds) {
        if (engine::Image* image = dot.Get()) {
            engine::Object::Destroy(image->GetGameObject());
        }
    }
    m_Rounds.clear();
}

void ButtonLoadingAnim::Paint() {
    const int count = static_cast<int>(m_Rounds.size());
    for (int k = 0; k < count; ++k) {
        // A ring of one dot has no tail-to-head span: that dot is the tail.
        const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
        // With 8 dots and start index 6, k = 0 paints dot 6 as the tail and k = 7 paints dot (6 +
        // 7) % 8 = 5 as the head. An empty ring never gets here, so the modulo has no zero
        // divisor.
        engine::Image* dot = m_Rounds[static_cast<std::size_t>((m_StartIndex + k) % count)].Get();
        if (dot == nullptr) {
            continue;
        }
        dot->SetColor(m_Gradient.Evaluate(t));
        dot->GetTransform()->SetLocalScale(
            glm::vec3(engine::Mathf::Lerp(m_RoundRadiusRange.x, m_RoundRadiusRange.y, t)));
    }
}

engine::Routine ButtonLoadingAnim::Step() {
    while (true) {
        Paint();
        co_await engine::WaitSeconds{m_AnimDuration};
        // The wrap also holds the index at 0 when the ring is empty.
        if (++m_StartIndex >= static_cast<int>(m_Rounds.size())) {
            m_StartIndex = 0;
        }
    }
}

} // namespace crepe
