// Horizontal to vertical field of view.
#include "game/surface/FixedWidthCamera.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace crepe {

void FixedWidthCamera::Reflect(engine::FieldTable<FixedWidthCamera>& _Table) {
    _Table.Field("m_HorizontalFOV", &FixedWidthCamera::m_HorizontalFOV)
        .Field("m_Camera", &FixedWidthCamera::m_Camera);
}

ENGINE_COMPONENT(FixedWidthCamera);

float FixedWidthCamera::VerticalFOV(float _HorizontalDegrees, float _Aspect) {
    const float halfWidth = std::tan(_HorizontalDegrees * engine::Mathf::c_Deg2Rad * 0.5f);
    return 2.0f * std::atan(halfWidth / _Aspect) * engine::Mathf::c_Rad2Deg;
}

void FixedWidthCamera::Refresh() {
    if (!m_Camera) {
        m_Camera.Reset(GetComponent<engine::Camera>());
    }
    engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        engine::Log::Error("This script must be place on the camera");
        return;
    }
    // The main camera's aspect, as the scene is drawn with it; this camera's own when there is none.
    const engine::Camera* main = engine::Camera::GetMain();
    const float aspect = (main != nullptr ? main : camera)->GetAspect();
    camera->SetFieldOfView(VerticalFOV(m_HorizontalFOV, aspect));
}

} // namespace crepe
