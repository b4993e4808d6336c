// TutoHighlightView: the colour pulse of an interface image.
#include "game/pouring/TutoHighlightView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace crepe {

// Swings an image's colour to and fro with a routine. Awake notes the resting colour, Play starts
// Pulse from it, and Stop ends the routine before writing that colour back, so no later frame can
// overwrite it.
ENGINE_COMPONENT(TutoHighlightView);

void TutoHighlightView::Reflect(engine::FieldTable<TutoHighlightView>& _Table) {
    _Table.Field("m_Image", &TutoHighlightView::m_Image)
        .Field("m_Color", &TutoHighlightView::m_Color)
        .Field("m_Duration", &TutoHighlightView::m_Duration)
        .Field("m_Curve", &TutoHighlightView::m_Curve);
}

void TutoHighlightView::Awake() {
    if (!m_Image) {
        m_Image.Reset(GetComponent<engine::Image>());
    }
    if (m_Image) {
        m_FromColor = m_Image->GetColor();
    }
}

void TutoHighlightView::Play() {
    // Ending the old routine first leaves a single one writing to the image.
    m_PulseRoutine.Stop();
    m_PulseRoutine = StartRoutine(Pulse());
}

void TutoHighlightView::Stop() {
    m_PulseRoutine.Stop();
    if (engine::Image* image = m_Image.Get()) {
        image->SetColor(m_FromColor);
    }
}

engine::Routine TutoHighlightView::Pulse() {
    engine::Color from = m_FromColor;
    engine::Color to = m_Color;
    while (true) {
        float t = 0.0f;
        while (t < 1.0f) {
            if (engine::Image* image = m_Image.Get()) {
                image->SetColor(engine::Color::Lerp(from, to, m_Curve.Evaluate(t)));
            }
            co_await engine::NextFrame{};
            // A zero duration swings every frame rather than dividing by zero.
            t += m_Duration > 0.0f ? engine::Time::GetDeltaTime() / m_Duration : 1.0f;
        }
        // Only the local copies are swapped, so m_FromColor stays intact for Stop. With frames of
        // 0.125 s and a duration of 0.5, t goes 0, 0.25, 0.5, 0.75, and the next frame starts the
        // way back.
        std::swap(from, to);
    }
}

} // namespace crepe
