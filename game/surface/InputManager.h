// The one touch pointer as three game events: touch down, touch held and touch up. A press that starts
// over the interface belongs to the interface, so none of its events reach the game.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class InputManager : public SingletonMB<InputManager> {
public:
    using OnTouchType = engine::Event<>;

    static void Reflect(engine::FieldTable<InputManager>& _Table);

    void EnableInputs(bool _Enabled) { m_InputEnabled = _Enabled; }
    [[nodiscard]] bool IsInputEnabled() const { return m_InputEnabled; }
    [[nodiscard]] bool IsTouching() const { return m_IsTouching; }

    // The pointer in screen pixels (z = 0) while input is enabled; the last stored one while disabled.
    [[nodiscard]] engine::Vector3 GetTouchPosition();

    void TriggerTouchDown();
    void TriggerTouch();
    void TriggerTouchUp();
    [[nodiscard]] static bool IsPointerOverUIObject();

    OnTouchType OnTouchDown;
    OnTouchType OnTouch;
    OnTouchType OnTouchUp;

protected:
    void Update() override;

private:
    bool m_InputEnabled = true;
    bool m_IsTouching = false;
    engine::Vector3 m_TouchPosition{0.0f};
};

} // namespace crepe
