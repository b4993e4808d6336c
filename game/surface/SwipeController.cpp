// Drag adapter for single-float listeners.
#include "game/surface/SwipeController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace crepe {

// Passes touches on to the ISwipeController that Awake finds on the same object. A touch down
// stores the starting coordinate and reports it, each OnTouch reports the change since the
// previous reading, and a touch up reports where the drag ended. All three read through
// GetPosition, so m_PositionType sets the unit of what the listener gets.
void SwipeController::Reflect(engine::FieldTable<SwipeController>& _Table) {
    _Table.Field("m_PositionType", &SwipeController::m_PositionType)
        .Field("m_Sensitivity", &SwipeController::m_Sensitivity);
}

ENGINE_COMPONENT(SwipeController);

void SwipeController::Awake() {
    InputController::Awake();
    m_SwipeController.Reset(GetComponent<ISwipeController>());
    if (!m_SwipeController) {
        engine::Log::Warning("SwipeController: ", GetGameObject()->GetName(), " has no swipe listener");
    }
}

float SwipeController::GetPosition() const {
    const engine::Vector3 touch = GetTouchPosition();
    switch (m_PositionType) {
    case PositionType::SCREEN:
        return touch.x;
    case PositionType::SCREEN_PERCENT:
        // A touch at x 270 on a screen 1080 wide gives 0.25.
        return touch.x / static_cast<float>(engine::Screen::GetWidth());
    case PositionType::WORLD:
        return GetWorldPoint(touch.x, 0.0f).x;
    }
    return touch.x;
}

void SwipeController::OnTouchDown() {
    // The first OnTouch subtracts this value; without it the first move would be measured from the
    // previous drag.
    m_LastPos = GetPosition();
    if (ISwipeController* listener = m_SwipeController.Get()) {
        listener->OnStartMove(m_LastPos);
    }
}

void SwipeController::OnTouch() {
    m_Pos = GetPosition();
    m_PosBuffer = engine::Vector3(m_Pos, 0.0f, 0.0f);
    if (ISwipeController* listener = m_SwipeController.Get()) {
        // With sensitivity 0.5, a move from 100 to 112 sends 6.
        listener->OnMove((m_Pos - m_LastPos) * m_Sensitivity);
    }
    // Must follow the OnMove call, or every change would come out as 0.
    m_LastPos = m_Pos;
}

void SwipeController::OnTouchUp() {
    m_Pos = GetPosition();
    if (ISwipeController* listener = m_SwipeController.Get()) {
        // The end position is absolute and not scaled by the sensitivity.
        listener->OnEndMove(m_Pos);
    }
}

} // namespace crepe
