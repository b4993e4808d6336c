// Tap adapter: touch down only.
#include "game/surface/TapController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace crepe {

// Forwards the position of each touch down to the ITapController looked up once in Awake. Without
// a listener Awake logs a warning and later taps only update m_PosBuffer.
void TapController::Reflect(engine::FieldTable<TapController>& _Table) {
    _Table.Field("m_PositionType", &TapController::m_PositionType);
}

ENGINE_COMPONENT(TapController);

void TapController::Awake() {
    InputController::Awake();
    m_TapController.Reset(GetComponent<ITapController>());
    if (!m_TapController) {
        engine::Log::Warning("TapController: ", GetGameObject()->GetName(), " has no tap listener");
    }
}

engine::Vector3 TapController::GetPosition() const {
    // The base conversion is given the screen height so that y can be a fraction of the height, as
    // x is of the width.
    return InputController::GetPosition(static_cast<float>(engine::Screen::GetHeight()));
}

void TapController::OnTouchDown() {
    m_PosBuffer = GetPosition();
    if (ITapController* listener = m_TapController.Get()) {
        listener->OnTap(m_PosBuffer);
    }
}

} // namespace crepe
