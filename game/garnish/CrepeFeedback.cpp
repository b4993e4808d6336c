// The bubble's pop: scale by curve, late fade, hidden at the end.
#include "game/garnish/CrepeFeedback.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace crepe {

void CrepeFeedback::Reflect(engine::FieldTable<CrepeFeedback>& _Table) {
    _Table.Field("m_Renderer", &CrepeFeedback::m_Renderer)
        .Field("m_Effect", &CrepeFeedback::m_Effect)
        .Field("m_GoodSprites", &CrepeFeedback::m_GoodSprites)
        .NonEmpty()
        .Field("m_BadSprites", &CrepeFeedback::m_BadSprites)
        .NonEmpty()
        .Field("m_Duration", &CrepeFeedback::m_Duration)
        .Field("m_FadeOutPercent", &CrepeFeedback::m_FadeOutPercent)
        .Field("m_ScaleRange", &CrepeFeedback::m_ScaleRange)
        .Field("m_Curve", &CrepeFeedback::m_Curve);
}

ENGINE_COMPONENT(CrepeFeedback);

// The bubble starts hidden; after this only Pop enables the renderer.
void CrepeFeedback::Awake() {
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(false);
    }
}

// The sprite is set before Pop starts, so the bubble doesn't appear with the previous picture.
void CrepeFeedback::PlayGood() {
    ShowSprite(m_GoodSprites);
    if (engine::ParticleSystem* effect = m_Effect.Get()) {
        effect->Play();
    }
    StartRoutine(Pop());
}

void CrepeFeedback::PlayBad() {
    ShowSprite(m_BadSprites);
    StartRoutine(Pop());
}

// Stopping the routine skips the end of Pop, so the renderer has to be disabled here. Scale and
// colour stay where the pop left them, and the next Pop resets both.
void CrepeFeedback::Stop() {
    StopAllRoutines();
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(false);
    }
}

bool CrepeFeedback::IsShowing() const {
    const engine::SpriteRenderer* renderer = m_Renderer.Get();
    return renderer != nullptr && renderer->IsEnabled();
}

void CrepeFeedback::ShowSprite(const std::vector<std::shared_ptr<engine::Sprite>>& _Sprites) {
    engine::SpriteRenderer* renderer = m_Renderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // An empty list keeps the current picture rather than reading past the end.
    if (_Sprites.empty()) {
        engine::Log::Warning("CrepeFeedback: ", GetGameObject()->GetName(), " has no sprite to show");
        return;
    }
    // Relies on the integer Range leaving out its upper bound: three sprites must give 0, 1 or 2.
    renderer->SetSprite(
        _Sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_Sprites.size())))]);
}

// Runs t from 0 to 1 over m_Duration, driving both the scale and the fade, then hides the bubble.
// Without a renderer the transform is still scaled.
engine::Routine CrepeFeedback::Pop() {
    engine::SpriteRenderer* renderer = m_Renderer.Get();
    engine::Transform* transform = GetTransform();
    if (renderer != nullptr) {
        renderer->SetEnabled(true);
        // Restores the full alpha that an earlier fade took away.
        renderer->SetColor(engine::Color::White);
    }
    transform->SetLocalScale(engine::Vector3(m_ScaleRange.x));
    float t = 0.0f;
    const float fadeLength = 1.0f - m_FadeOutPercent;
    while (t < 1.0f) {
        // A zero duration ends the pop on its first frame instead of dividing by zero.
        t = m_Duration > 0.0f ? t + engine::Time::GetDeltaTime() / m_Duration : 1.0f;
        transform->SetLocalScale(
            engine::Vector3(engine::Mathf::Lerp(m_ScaleRange.x, m_ScaleRange.y, m_Curve.Evaluate(t))));
        if (t > m_FadeOutPercent && renderer != nullptr) {
            // With m_FadeOutPercent at 0.7 the fade spans the last 0.3: at t = 0.85 it is half
            // done and alpha is 0.5. If no span is left, the bubble turns transparent at once
            // instead of dividing by zero.
            const float fade = fadeLength > 0.0f ? (t - m_FadeOutPercent) / fadeLength : 1.0f;
            engine::Color color = engine::Color::White;
            color.a = engine::Mathf::Lerp(1.0f, 0.0f, fade);
            renderer->SetColor(color);
        }
        // Yielding after the update lets the last scale and alpha stand for a frame before the
        // bubble is hidden.
        co_await engine::NextFrame{};
    }
    if (renderer != nullptr) {
        renderer->SetEnabled(false);
    }
    transform->SetLocalScale(engine::Vector3(m_ScaleRange.y));
}

} // namespace crepe
