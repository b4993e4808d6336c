// CreamEmitter: the obstacle probe, the scrubbed squeeze and the bag's colour.
#include "game/garnish/CreamEmitter.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

ENGINE_COMPONENT(CreamEmitter);

void CreamEmitter::Reflect(engine::FieldTable<CreamEmitter>& _Table) {
    _Table.Field("m_Renderer", &CreamEmitter::m_Renderer)
        .Field("m_EmissiveFactor", &CreamEmitter::m_EmissiveFactor)
        .Field("m_CheckRadius", &CreamEmitter::m_CheckRadius)
        .Field("m_SqueezeTr", &CreamEmitter::m_SqueezeTr)
        .Field("m_SqueezeFrom", &CreamEmitter::m_SqueezeFrom)
        .Field("m_SqueezeTo", &CreamEmitter::m_SqueezeTo)
        .Field("m_SqueezeCurve", &CreamEmitter::m_SqueezeCurve);
}

void CreamEmitter::Awake() {
    m_ObstacleMask = engine::Layers::GetMask({"PathObstacle"});
    if (engine::Transform* squeeze = m_SqueezeTr.Get()) {
        m_SqueezeRestScale = squeeze->GetLocalScale();
    }
    SetPressPercent(0.0f);
}

void CreamEmitter::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const engine::Vector3 position = GetTransform()->GetPosition();
    if (!engine::Physics::OverlapSphere(position, m_CheckRadius, m_ObstacleMask).empty()) {
        onObstacleTouched.Invoke();
    }
}

void CreamEmitter::SetPressPercent(float _Percent) {
    if (engine::Transform* squeeze = m_SqueezeTr.Get()) {
        const float k = m_SqueezeCurve.Evaluate(engine::Mathf::Clamp01(_Percent));
        squeeze->SetLocalScale(m_SqueezeRestScale *
                               engine::Mathf::LerpUnclamped(m_SqueezeFrom, m_SqueezeTo, k));
    }
}

void CreamEmitter::SetColor(const engine::Color& _Color) {
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        material->SetColor(_Color);
        material->SetColor("_EmissionColor", _Color * m_EmissiveFactor);
    }
}

} // namespace crepe
