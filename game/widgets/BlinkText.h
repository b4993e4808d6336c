// Makes the text on its object blink while the object is active: fade in, short pause, fade out,
// and again, for as long as it stays active.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace crepe {

class BlinkText : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<BlinkText>& _Table);

    [[nodiscard]] bool IsBlinking() const { return m_BlinkRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Blink();
    void SetAlpha(float _Alpha);

    float m_BlinkDuration = 0.5f;
    float m_PauseDuration = 0.25f;
    engine::AnimationCurve m_BlinkCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Ref<engine::Text> m_Text; // the text on this object, if any
    engine::Color m_Color = engine::Color::White;
    engine::RoutineHandle m_BlinkRoutine;
};

} // namespace crepe
