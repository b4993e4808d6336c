// Subscription to the touch events and the three position conversions.
#include "game/surface/InputController.h"

#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "game/surface/InputManager.h"

#include <glm/geometric.hpp>

namespace crepe {

// Connects a touch adapter to the scene's InputManager and turns the pointer into the coordinates
// the adapter works in. Awake takes the main camera and the manager once, then forwards the three
// events to virtual handlers, which a derived class overrides. Inside those handlers GetPosition
// reads the manager's current pointer and converts it by position type, using the object's depth
// for world points. A derived class that overrides Awake has to call this one, or it receives no
// touches.
void InputController::Awake() {
    m_Camera.Reset(engine::Camera::GetMain());
    m_CameraTr.Reset(m_Camera ? m_Camera->GetTransform() : nullptr);
    m_InputManager.Reset(InputManager::Instance());
    InputManager* manager = m_InputManager.Get();
    if (manager == nullptr) {
        engine::Log::Error("InputController: the scene has no InputManager; ", GetGameObject()->GetName(),
                           " receives no touches");
        return;
    }
    m_TouchDownSubscription = manager->OnTouchDown.Subscribe([this] { OnTouchDown(); });
    m_TouchSubscription = manager->OnTouch.Subscribe([this] { OnTouch(); });
    m_TouchUpSubscription = manager->OnTouchUp.Subscribe([this] { OnTouchUp(); });
}

float InputController::GetDepth() const {
    const engine::Transform* cameraTr = m_CameraTr.Get();
    if (cameraTr == nullptr) {
        return 0.0f;
    }
    // Projecting onto the forward axis gives depth, not straight distance: a camera at (0, 3, -10)
    // facing +z sees an object at the origin at depth 10, not 10.44. Behind the camera the result
    // is negative.
    return glm::dot(GetTransform()->GetPosition() - cameraTr->GetPosition(), cameraTr->GetForward());
}

engine::Vector3 InputController::GetTouchPosition() const {
    InputManager* manager = m_InputManager.Get();
    return manager ? manager->GetTouchPosition() : engine::Vector3(0.0f);
}

float InputController::GetCameraAspect() const {
    if (const engine::Camera* camera = m_Camera.Get()) {
        return camera->GetAspect();
    }
    return static_cast<float>(engine::Screen::GetWidth()) / static_cast<float>(engine::Screen::GetHeight());
}

engine::Vector3 InputController::GetWorldPoint(float _ScreenX, float _ScreenY) const {
    const engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return engine::Vector3(0.0f);
    }
    // The z passed in is a depth in world units, while x and y are pixels.
    return camera->ScreenToWorldPoint(engine::Vector3(_ScreenX, _ScreenY, GetDepth()));
}

engine::Vector3 InputController::GetPosition(float _HeightDivisor) const {
    const engine::Vector3 touch = GetTouchPosition();
    switch (m_PositionType) {
    case PositionType::SCREEN:
        return {touch.x, touch.y, 0.0f};
    case PositionType::SCREEN_PERCENT:
        // On a 1080 by 1920 screen a touch at (540, 960) gives y = 0.5 with a divisor of 1920, but
        // 0.89 with 1080.
        return {touch.x / static_cast<float>(engine::Screen::GetWidth()), touch.y / _HeightDivisor, 0.0f};
    case PositionType::WORLD:
        return GetWorldPoint(touch.x, touch.y);
    }
    // Reached only when the stored value matches no enumerator; it is then treated as SCREEN.
    return {touch.x, touch.y, 0.0f};
}

} // namespace crepe
