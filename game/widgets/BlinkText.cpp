// BlinkText: the fade loop on the text's alpha.
#include "game/widgets/BlinkText.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace crepe {

void BlinkText::Reflect(engine::FieldTable<BlinkText>& _Table) {
    _Table.Field("m_BlinkDuration", &BlinkText::m_BlinkDuration)
        .Field("m_PauseDuration", &BlinkText::m_PauseDuration)
        .Field("m_BlinkCurve", &BlinkText::m_BlinkCurve);
}

ENGINE_COMPONENT(BlinkText);

void BlinkText::OnEnable() {
    m_Text.Reset(GetComponent<engine::Text>());
    m_Color = m_Text ? m_Text->GetColor() : engine::Color::White;
    m_BlinkRoutine.Stop();
    m_BlinkRoutine = StartRoutine(Blink());
}

void BlinkText::OnDisable() {
    m_BlinkRoutine.Stop();
}

void BlinkText::SetAlpha(float _Alpha) {
    if (engine::Text* text = m_Text.Get()) {
        engine::Color color = m_Color;
        color.a = _Alpha;
        text->SetColor(color);
    }
}

engine::Routine BlinkText::Blink() {
    // One routine for the whole loop, so stopping it can leave no fade running on its own.
    bool fadingIn = true;
    while (true) {
        const float from = fadingIn ? 0.0f : 1.0f;
        float t = 0.0f;
        while (t < 1.0f) {
            // A zero duration ends at once instead of dividing by zero.
            t += m_BlinkDuration > 0.0f ? engine::Time::GetDeltaTime() / m_BlinkDuration : 1.0f;
            SetAlpha(engine::Mathf::Lerp(from, 1.0f - from, m_BlinkCurve.Evaluate(t)));
            co_await engine::NextFrame{};
        }
        if (fadingIn) {
            co_await engine::WaitSeconds{m_PauseDuration};
        }
        fadingIn = !fadingIn;
    }
}

} // namespace crepe
