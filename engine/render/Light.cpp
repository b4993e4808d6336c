// The directional light and how the renderer finds it.
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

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
