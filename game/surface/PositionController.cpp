// Drag adapter for 3-vector listeners.
#include "game/surface/PositionController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace crepe {

void PositionController::Reflect(engine::FieldTable<PositionController>& _Table) {
    _Table.Field("m_PositionType", &PositionController::m_PositionType)
        .Field("m_Sensitivity", &PositionController::m_Sensitivity);
}

ENGINE_COMPONENT(PositionController);

void PositionController::Awake() {
    InputController::Awake();
    // Without a listener the touches are still tracked, but each handler below skips its call.
    m_PositionController.Reset(GetComponent<IPositionController>());
    if (!m_PositionController) {
        engine::Log::Warning("PositionController: ", GetGameObject()->GetName(), " has no position listener");
    }
}

engine::Vector3 PositionController::GetPosition() const {
    // aspect · height is the width: a full-height drag reads height / width.
    return InputController::GetPosition(GetCameraAspect() * static_cast<float>(engine::Screen::GetHeight()));
}

void PositionController::OnTouchDown() {
    // Starting from the touch point keeps the first OnTouch from reporting a jump from where the
    // previous drag ended.
    m_LastPos = GetPosition();
    if (IPositionController* listener = m_PositionController.Get()) {
        listener->OnStartMove(m_LastPos);
    }
}

void PositionController::OnTouch() {
    m_PosBuffer = GetPosition();
    if (IPositionController* listener = m_PositionController.Get()) {
        // Sends the step since the last call, not the whole drag: from 0.20 to 0.25 at a
        // sensitivity of 2 gives 0.1.
        listener->OnMove((m_PosBuffer - m_LastPos) * m_Sensitivity);
    }
    // Moves on even without a listener, so that each step is counted once.
    m_LastPos = m_PosBuffer;
}

void PositionController::OnTouchUp() {
    m_PosBuffer = GetPosition();
    if (IPositionController* listener = m_PositionController.Get()) {
        // The end, like the start, is a position without the sensitivity applied, unlike the
        // offsets sent by OnTouch.
        listener->OnEndMove(m_PosBuffer);
    }
}

} // namespace crepe
