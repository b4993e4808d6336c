// Keeps the camera's horizontal field of view fixed on every screen shape by deriving the vertical one
// from the main camera's aspect.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace crepe {

class FixedWidthCamera : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<FixedWidthCamera>& _Table);

    // Vertical field of view in degrees that shows _HorizontalDegrees across a screen of _Aspect
    // (width over height).
    [[nodiscard]] static float VerticalFOV(float _HorizontalDegrees, float _Aspect);

    // Applies the horizontal field of view again (after the screen changed shape).
    void Refresh();

    [[nodiscard]] float GetHorizontalFOV() const { return m_HorizontalFOV; }
    void SetHorizontalFOV(float _Degrees) { m_HorizontalFOV = _Degrees; }

protected:
    void Awake() override { Refresh(); }

private:
    float m_HorizontalFOV = 60.0f;
    engine::Ref<engine::Camera> m_Camera;
};

} // namespace crepe
