// A reaction bubble beside the pan: pops up with a good or bad sprite, grows along a curve and fades
// out near the end of its duration.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace crepe {

class CrepeFeedback : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<CrepeFeedback>& _Table);

    // A random good sprite with the particle effect.
    void PlayGood();
    // A random bad sprite, without the effect.
    void PlayBad();
    // Ends a running pop and hides the bubble.
    void Stop();

    [[nodiscard]] bool IsShowing() const;

protected:
    void Awake() override;

private:
    void ShowSprite(const std::vector<std::shared_ptr<engine::Sprite>>& _Sprites);
    engine::Routine Pop();

    engine::Ref<engine::SpriteRenderer> m_Renderer;
    engine::Ref<engine::ParticleSystem> m_Effect;
    std::vector<std::shared_ptr<engine::Sprite>> m_GoodSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_BadSprites;
    float m_Duration = 1.0f;
    float m_FadeOutPercent = 0.7f;
    engine::Vector2 m_ScaleRange{0.5f, 1.0f};
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

} // namespace crepe
