// Turns touches into horizontal drags for the ISwipeController on the same object.
#pragma once

#include "engine/core/Ref.h"
#include "game/surface/ISwipeController.h"
#include "game/surface/InputController.h"

namespace crepe {

class SwipeController : public InputController {
public:
    static void Reflect(engine::FieldTable<SwipeController>& _Table);

    // Screen x, x over the width, or the world x at the object's depth.
    [[nodiscard]] float GetPosition() const;

    [[nodiscard]] float GetSensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float _Sensitivity) { m_Sensitivity = _Sensitivity; }

protected:
    void Awake() override;
    void OnTouchDown() override;
    void OnTouch() override;
    void OnTouchUp() override;

private:
    float m_Sensitivity = 1.0f;
    engine::Ref<ISwipeController> m_SwipeController;
    float m_LastPos = 0.0f;
    float m_Pos = 0.0f;
    engine::Vector3 m_PosBuffer{0.0f};
};

} // namespace crepe
