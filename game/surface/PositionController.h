// Turns touches into drags for the IPositionController on the same object: start, per-frame offsets
// scaled by the sensitivity, end.
#pragma once

#include "engine/core/Ref.h"
#include "game/surface/IPositionController.h"
#include "game/surface/InputController.h"

namespace crepe {

class PositionController : public InputController {
public:
    static void Reflect(engine::FieldTable<PositionController>& _Table);

    // The position in this controller's type; in SCREEN_PERCENT both axes are fractions of the width.
    [[nodiscard]] engine::Vector3 GetPosition() const;

    [[nodiscard]] float GetSensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float _Sensitivity) { m_Sensitivity = _Sensitivity; }

protected:
    void Awake() override;
    void OnTouchDown() override;
    void OnTouch() override;
    void OnTouchUp() override;

private:
    float m_Sensitivity = 1.0f;
    engine::Ref<IPositionController> m_PositionController;
    engine::Vector3 m_LastPos{0.0f};
    engine::Vector3 m_PosBuffer{0.0f};
};

} // namespace crepe
