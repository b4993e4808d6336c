// FastPouringView: the hint hand's clockwise circle.
#include "game/pouring/FastPouringView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

#include <cmath>
#include <numbers>

namespace crepe {

void FastPouringView::Reflect(engine::FieldTable<FastPouringView>& _Table) {
    _Table.Include<ViewFields>();
    _Table.Field("m_HandTr", &FastPouringView::m_HandTr)
        .Field("m_MoveRadius", &FastPouringView::m_MoveRadius)
        .Field("m_MoveDuration", &FastPouringView::m_MoveDuration);
}

ENGINE_COMPONENT(FastPouringView);

// The old loop is stopped before a new one starts, so calling Show twice does not leave two
// routines moving the same hand.
void FastPouringView::Show() {
    View::Show();
    m_MoveCoroutine.Stop();
    m_MoveCoroutine = StartRoutine(MoveHand());
}

void FastPouringView::Hide() {
    View::Hide();
    m_MoveCoroutine.Stop();
}

engine::Routine FastPouringView::MoveHand() {
    constexpr float c_Turn = 2.0f * std::numbers::pi_v<float>;
    float t = 0.0f;
    // The loop has no exit of its own and runs until Hide or the next Show stops it.
    while (true) {
        // (sin, cos): from the top, clockwise on screen.
        if (engine::RectTransform* hand = m_HandTr.Get()) {
            // A quarter of the way, t = 0.25 gives sin 1 and cos 0, so the default radius puts the
            // hand at about (150, 0), right of the centre.
            hand->SetAnchoredPosition(
                {std::sin(c_Turn * t) * m_MoveRadius, std::cos(c_Turn * t) * m_MoveRadius});
        }
        co_await engine::NextFrame{};
        t = engine::Time::Advance(t, m_MoveDuration);
        if (t >= 1.0f) {
            t = 0.0f; // the next turn
        }
    }
}

} // namespace crepe
