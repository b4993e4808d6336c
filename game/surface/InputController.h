// Base of the touch adapters: listens to the InputManager's three events and converts the pointer into
// screen pixels, screen fractions or a world point at the object's depth.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"

#include <array>
#include <utility>

namespace crepe {

class InputManager;

enum class PositionType { SCREEN = 0, SCREEN_PERCENT = 1, WORLD = 2 };

} // namespace crepe

template <> struct engine::EnumNames<crepe::PositionType> {
    static constexpr std::array<std::pair<crepe::PositionType, const char*>, 3> values{{
        {crepe::PositionType::SCREEN, "SCREEN"},
        {crepe::PositionType::SCREEN_PERCENT, "SCREEN_PERCENT"},
        {crepe::PositionType::WORLD, "WORLD"},
    }};
};

namespace crepe {

class InputController : public engine::Behaviour {
public:
    // Length of (object − camera) along the camera's forward axis; 0 without a camera.
    [[nodiscard]] float GetDepth() const;

    [[nodiscard]] PositionType GetPositionType() const { return m_PositionType; }
    void SetPositionType(PositionType _Type) { m_PositionType = _Type; }

protected:
    // Subscribes to the scene's InputManager and takes the main camera.
    void Awake() override;

    virtual void OnTouchDown() {}
    virtual void OnTouch() {}
    virtual void OnTouchUp() {}

    // The pointer in this controller's position type; y is divided by _HeightDivisor in SCREEN_PERCENT
    // (the adapters differ there: the drag divides both axes by the width, the tap each by its own).
    [[nodiscard]] engine::Vector3 GetPosition(float _HeightDivisor) const;
    [[nodiscard]] engine::Vector3 GetWorldPoint(float _ScreenX, float _ScreenY) const;
    [[nodiscard]] engine::Vector3 GetTouchPosition() const;
    [[nodiscard]] float GetCameraAspect() const;

    PositionType m_PositionType = PositionType::SCREEN;
    engine::Ref<InputManager> m_InputManager;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Transform> m_CameraTr;

private:
    engine::Subscription m_TouchDownSubscription;
    engine::Subscription m_TouchSubscription;
    engine::Subscription m_TouchUpSubscription;
};

} // namespace crepe
