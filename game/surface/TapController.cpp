// Tap adapter: touch down only.
#include "game/surface/TapController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace crepe {

void TapController::Reflect(engine::FieldTable<TapController>& _Table) {
    _Table.Field("m_PositionType", &TapController::m_PositionType);
}

ENGINE_COMPONENT(TapController);

void TapController::Awake() {
    InputController::Awake();
    m_TapController = GetComponent<ITapController>();
    m_ListenerComponent.Reset(dynamic_cast<engine::Component*>(m_TapController));
    if (m_TapController == nullptr) {
        engine::Log::Warning("TapController: ", GetGameObject()->GetName(), " has no tap listener");
    }
}

engine::Vector3 TapController::GetPosition() const {
    return InputController::GetPosition(static_cast<float>(engine::Screen::GetHeight()));
}

void TapController::OnTouchDown() {
    m_PosBuffer = GetPosition();
    if (m_ListenerComponent && m_TapController != nullptr) {
        m_TapController->OnTap(m_PosBuffer);
    }
}

} // namespace crepe
