// CreamsView: the hand's endless swell and shrink.
#include "game/garnish/CreamsView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <utility>

namespace crepe {

ENGINE_COMPONENT(CreamsView);

void CreamsView::Reflect(engine::FieldTable<CreamsView>& _Table) {
    _Table.Include<ViewFields>();
    _Table.Field("m_HandTr", &CreamsView::m_HandTr)
        .Field("m_ScaleDuration", &CreamsView::m_ScaleDuration)
        .Field("m_ScaleFactor", &CreamsView::m_ScaleFactor)
        .Field("m_ScaleCurve", &CreamsView::m_ScaleCurve);
}

void CreamsView::Show() {
    View::Show();
    m_ScaleCoroutine.Stop();
    m_ScaleCoroutine = StartRoutine(Pulse());
}

void CreamsView::Hide() {
    View::Hide();
    m_ScaleCoroutine.Stop();
}

engine::Routine CreamsView::Pulse() {
    float from = 1.0f;
    float to = m_ScaleFactor;
    float t = 0.0f;
    while (true) {
        if (engine::Transform* hand = m_HandTr.Get()) {
            hand->SetLocalScale(engine::Vector3(engine::Mathf::Lerp(from, to, m_ScaleCurve.Evaluate(t))));
        }
        co_await engine::NextFrame{};
        t = m_ScaleDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_ScaleDuration : 1.0f;
        // Fixed steps add up a hair short of a whole second: a half of N steps turns after N frames.
        if (t >= 1.0f - static_cast<float>(engine::Time::c_Tolerance)) {
            // The way back starts in the same frame, from where the last one ended.
            t = 0.0f;
            std::swap(from, to);
        }
    }
}

} // namespace crepe
