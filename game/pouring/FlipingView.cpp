/*
 * Slides the hint hand back and forth between two local positions that Awake works out once from
 * the hand's authored place. Show starts the endless HandLoop and Hide stops it.
 */
#include "game/pouring/FlipingView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

#include <glm/common.hpp>

namespace crepe {

ENGINE_COMPONENT(FlipingView);

void FlipingView::Reflect(engine::FieldTable<FlipingView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_HandTr", &FlipingView::m_HandTr)
        .Field("m_MoveDistance", &FlipingView::m_MoveDistance)
        .Field("m_MoveDuration", &FlipingView::m_MoveDuration)
        .Field("m_MoveCurve", &FlipingView::m_MoveCurve);
}

void FlipingView::Awake() {
    View::Awake();
    if (engine::RectTransform* hand = m_HandTr.Get()) {
        const engine::Vector3 local = hand->GetTransform()->GetLocalPosition();
        m_FromHandPos = {local.x, local.y};
    }
    // A hand authored at height 40 with the default distance of 300 moves between 40 and 340.
    m_ToHandPos = m_FromHandPos + glm::vec2(0.0f, m_MoveDistance);
}

void FlipingView::Show() {
    View::Show();
    StopRoutine(m_HandRoutine);
    m_HandRoutine = StartRoutine(HandLoop());
}

void FlipingView::Hide() {
    View::Hide();
    StopRoutine(m_HandRoutine);
}

engine::Routine FlipingView::HandLoop() {
    engine::RectTransform* hand = m_HandTr.Get();
    if (hand == nullptr) {
        co_return;
    }
    // The loop swaps these copies, not the members, so each Show starts again from the authored
    // end.
    glm::vec2 from = m_FromHandPos;
    glm::vec2 to = m_ToHandPos;
    while (true) {
        for (float t = 0.0f; t < 1.0f;) {
            // Without a positive duration the hand jumps to the other end each frame; the wait
            // below still yields, so the endless loop cannot freeze the game.
            t = m_MoveDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_MoveDuration : 1.0f;
            const glm::vec2 at = glm::mix(from, to, m_MoveCurve.Evaluate(t));
            // Depth is read back and kept, as the path covers only x and y.
            const float z = hand->GetTransform()->GetLocalPosition().z;
            hand->GetTransform()->SetLocalPosition({at.x, at.y, z});
            co_await engine::NextFrame{};
        }
        std::swap(from, to);
    }
}

} // namespace crepe
