// The directional light and how the renderer finds it.
#include "engine/render/Light.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void Light::Reflect(FieldTable<Light>& _Table) {
    _Table.Field("m_Color", &Light::m_Color)
        .Field("m_Intensity", &Light::m_Intensity)
        .Field("m_AmbientColor", &Light::m_AmbientColor);
}

ENGINE_COMPONENT(Light);

Light* Light::GetMain() {
    for (Light* light : FindObjectsOfType<Light>()) {
        if (light->IsActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

Vector3 Light::GetDirection() const {
    return glm::normalize(GetTransform()->GetForward());
}

} // namespace engine
