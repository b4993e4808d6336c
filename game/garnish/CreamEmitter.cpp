// CreamEmitter: the obstacle probe, the scrubbed squeeze and the bag's colour.
#include "game/garnish/CreamEmitter.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

// Poses and tints a bag that its owner moves, and reports obstacles it meets. Awake prepares the
// layer mask and freezes the animator; after Play, each Update probes around the bag's current
// position and raises the event on a hit.
ENGINE_COMPONENT(CreamEmitter);

void CreamEmitter::Reflect(engine::FieldTable<CreamEmitter>& _Table) {
    _Table.Field("m_Animator", &CreamEmitter::m_Animator)
        .Field("m_Renderer", &CreamEmitter::m_Renderer)
        .Field("m_EmissiveFactor", &CreamEmitter::m_EmissiveFactor)
        .Field("m_CheckRadius", &CreamEmitter::m_CheckRadius);
}

void CreamEmitter::Awake() {
    m_ObstacleMask = engine::Layers::GetMask({"PathObstacle"});
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetSpeed(0.0f);
    }
}

void CreamEmitter::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const engine::Vector3 position = GetTransform()->GetPosition();
    if (!engine::Physics::OverlapSphere(position, m_CheckRadius, m_ObstacleMask).empty()) {
        // Kept as the last step, because the handler in CreamsManager stops and destroys this bag
        // during the call.
        onObstacleTouched.Invoke();
    }
}

void CreamEmitter::SetPressPercent(float _Percent) {
    if (engine::Animator* animator = m_Animator.Get()) {
        // The animator's speed is zero, so the pose stays at this time until the next call.
        animator->Play(c_FillCreamState, 0, _Percent);
    }
}

void CreamEmitter::SetColor(const engine::Color& _Color) {
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        material->SetColor(_Color);
        // At the default factor of 0.2, a channel of 0.5 glows at 0.1.
        material->SetColor("_EmissionColor", _Color * m_EmissiveFactor);
    }
}

} // namespace crepe
