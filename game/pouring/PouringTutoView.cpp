// PouringTutoView: the hand's figure eight, four half loops around two centres.
#include "game/pouring/PouringTutoView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

#include <cmath>
#include <numbers>

namespace crepe {

ENGINE_COMPONENT(PouringTutoView);

void PouringTutoView::Reflect(engine::FieldTable<PouringTutoView>& _Table) {
    _Table.Include<ViewFields>();
    _Table.Field("m_Hand", &PouringTutoView::m_Hand)
        .Field("m_TutoDuration", &PouringTutoView::m_TutoDuration)
        .Field("m_CenterExtent", &PouringTutoView::m_CenterExtent)
        .Field("m_Radius", &PouringTutoView::m_Radius);
}

void PouringTutoView::Show() {
    View::Show();
    m_MoveCoroutine.Stop();
    m_MoveCoroutine = StartRoutine(MoveHand());
}

void PouringTutoView::Hide() {
    View::Hide();
    m_MoveCoroutine.Stop();
}

engine::Routine PouringTutoView::MoveHand() {
    constexpr float pi = std::numbers::pi_v<float>;
    struct Segment {
        float centre; // x of the loop's centre, in units of m_CenterExtent
        float from;
        float to;
    };
    // Left loop's top half, right loop's bottom and top halves, left loop's bottom half.
    const Segment segments[] = {
        {-1.0f, pi, 0.0f}, {1.0f, pi, 2.0f * pi}, {1.0f, 0.0f, pi}, {-1.0f, 2.0f * pi, pi}};
    std::size_t index = 0;
    float t = 0.0f;
    while (true) {
        const Segment& segment = segments[index];
        const float angle = segment.from + (segment.to - segment.from) * std::min(t, 1.0f);
        if (engine::RectTransform* hand = m_Hand.Get()) {
            hand->SetAnchoredPosition(
                {segment.centre * m_CenterExtent + m_Radius * std::cos(angle), m_Radius * std::sin(angle)});
        }
        co_await engine::NextFrame{};
        const float quarter = m_TutoDuration / 4.0f;
        t += quarter > 0.0f ? engine::Time::GetDeltaTime() / quarter : 1.0f;
        if (t >= 1.0f) {
            // The next segment begins in the same frame.
            t = 0.0f;
            index = (index + 1) % std::size(segments);
        }
    }
}

} // namespace crepe
