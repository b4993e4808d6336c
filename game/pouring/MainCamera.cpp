#include "game/pouring/MainCamera.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(MainCamera);

void MainCamera::ResetTarget() {
    m_Target.Reset();
    m_TargetOffset = glm::vec3(0.0f);
}

void MainCamera::SetTarget(engine::Transform* _Target, const glm::vec3& _Offset) {
    m_Target.Reset(_Target);
    m_TargetOffset = _Offset;
}

void MainCamera::PlayCurrencyBlast(std::function<void()>) {}

} // namespace crepe
