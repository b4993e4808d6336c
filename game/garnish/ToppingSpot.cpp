// ToppingSpot: where a drop lands, and its marker going once the drop is done.
#include "game/garnish/ToppingSpot.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace crepe {

ENGINE_COMPONENT(ToppingSpot);

void ToppingSpot::Reflect(engine::FieldTable<ToppingSpot>& _Table) {
    _Table.Field("m_Spot", &ToppingSpot::m_Spot).Field("m_Marker", &ToppingSpot::m_Marker);
}

// Falls back to the component's own transform when no separate spot is assigned.
engine::Vector3 ToppingSpot::GetPosition() const {
    const engine::Transform* spot = m_Spot.Get();
    return (spot != nullptr ? spot : GetTransform())->GetPosition();
}

void ToppingSpot::HideMarker() {
    if (!m_MarkerShown) {
        return;
    }
    // Cleared before the routine starts, so a repeated call does nothing; a second shrink would
    // take the already reduced scale as its starting size.
    m_MarkerShown = false;
    StartRoutine(ShrinkMarker());
}

engine::Routine ToppingSpot::ShrinkMarker() {
    engine::Transform* marker = m_Marker.Get();
    if (marker == nullptr) {
        co_return;
    }
    const engine::Vector3 from = marker->GetLocalScale();
    float t = 0.0f;
    while (t < 1.0f) {
        t = engine::Time::Advance(t, c_MarkerShrinkDuration);
        // Fetched again on each frame, since the marker may have gone during the wait.
        if (engine::Transform* shrinking = m_Marker.Get()) {
            // Ends at a hundredth of the starting size, for example 2 down to 0.02, after which
            // the marker is switched off.
            shrinking->SetLocalScale(engine::Mathf::Lerp(from, from * 0.01f, t));
        }
        co_await engine::NextFrame{};
    }
    if (engine::Transform* gone = m_Marker.Get()) {
        gone->GetGameObject()->SetActive(false);
    }
}

} // namespace crepe
