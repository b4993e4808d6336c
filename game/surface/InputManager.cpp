// Reads the pointer once per frame and raises the touch events.
#include "game/surface/InputManager.h"

#include "engine/assets/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace crepe {

// Polls mouse button 0 each frame and turns it into down, held and up events for subscribers. A
// press over the interface never sets the touching flag, and Update raises held and up only while
// that flag is set, so the whole gesture stays silent.
void InputManager::Reflect(engine::FieldTable<InputManager>& _Table) {
    _Table.Field("m_InputEnabled", &InputManager::m_InputEnabled);
}

ENGINE_COMPONENT(InputManager);

engine::Vector3 InputManager::GetTouchPosition() {
    if (m_InputEnabled) {
        const glm::vec2 pointer = engine::Input::GetMousePosition();
        m_TouchPosition = engine::Vector3(pointer.x, pointer.y, 0.0f);
    }
    return m_TouchPosition;
}

void InputManager::Update() {
    if (!m_InputEnabled) {
        return;
    }
    // Down is handled first, so a press can raise both down and held in the same frame.
    if (engine::Input::GetMouseButtonDown(0)) {
        TriggerTouchDown();
    }
    if (m_IsTouching) {
        // Release is tested before hold, so the last frame raises only the up event.
        if (engine::Input::GetMouseButtonUp(0)) {
            TriggerTouchUp();
        } else if (engine::Input::GetMouseButton(0)) {
            TriggerTouch();
        }
    }
}

void InputManager::TriggerTouchDown() {
    if (IsPointerOverUIObject()) {
        return;
    }
    // Set before the event, so listeners already see IsTouching as true.
    m_IsTouching = true;
    OnTouchDown.Invoke();
}

void InputManager::TriggerTouch() {
    OnTouch.Invoke();
}

void InputManager::TriggerTouchUp() {
    m_IsTouching = false;
    OnTouchUp.Invoke();
}

bool InputManager::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverUI();
}

} // namespace crepe
