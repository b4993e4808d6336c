// CreamObject: the hidden start, the growth by held frames and the dollop's colours.
#include "game/garnish/CreamObject.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

ENGINE_COMPONENT(CreamObject);

void CreamObject::Reflect(engine::FieldTable<CreamObject>& _Table) {
    _Table.Field("m_ScaleDuration", &CreamObject::m_ScaleDuration)
        .Field("m_MaxEmitterHeight", &CreamObject::m_MaxEmitterHeight)
        .Field("m_ScaleCurve", &CreamObject::m_ScaleCurve)
        .Field("m_CreamTr", &CreamObject::m_CreamTr)
        .Field("m_CreamRenderer", &CreamObject::m_CreamRenderer);
}

void CreamObject::Awake() {
    if (engine::Transform* cream = m_CreamTr.Get()) {
        m_StartScale = cream->GetLocalScale();
        cream->GetGameObject()->SetActive(false);
    }
}

bool CreamObject::Scale(float& _EmitterHeight) {
    engine::Transform* cream = m_CreamTr.Get();
    if (!m_Initialized) {
        m_Initialized = true;
        if (cream != nullptr) {
            cream->Rotate({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f}, true);
            cream->SetLocalScale(m_StartScale * c_StartScale);
            cream->GetGameObject()->SetActive(true);
        }
    }
    m_ElapsedTime += engine::Time::GetDeltaTime();
    // A zero duration grows the dollop in one frame instead of dividing by zero.
    const float progress = m_ScaleDuration > 0.0f ? m_ElapsedTime / m_ScaleDuration : 1.0f;
    const float p = engine::Mathf::Clamp01(progress);
    if (cream != nullptr) {
        cream->SetLocalScale(m_StartScale *
                             engine::Mathf::Lerp(c_StartScale, 1.0f, m_ScaleCurve.Evaluate(p)));
    }
    _EmitterHeight = p * m_MaxEmitterHeight;
    // Fixed steps add up a hair short: a growth of N steps is full after exactly N frames.
    return progress >= 1.0f - static_cast<float>(engine::Time::c_Tolerance);
}

void CreamObject::SetColors(const engine::Color& _Albedo, const engine::Color& _Emission) {
    if (engine::MeshRenderer* renderer = m_CreamRenderer.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        material->SetColor(_Albedo);
        material->SetColor("_EmissionColor", _Emission);
    }
}

engine::Vector3 CreamObject::GetPosition() const {
    const engine::Transform* cream = m_CreamTr.Get();
    return cream ? cream->GetPosition() : GetTransform()->GetPosition();
}

} // namespace crepe
