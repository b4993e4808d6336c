// Looping metaball motion.
#include "game/surface/MetaballMotion.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/surface/Metaball.h"

#include <algorithm>
#include <cmath>

namespace crepe {

// Moves a metaball and scales its radius in a loop driven by two curves. Awake records the
// starting position, radius and visual scale; Update advances a loop time kept between 0 and 1,
// and Apply rebuilds the pose from those recorded values each time, so no error builds up over the
// loops.
ENGINE_COMPONENT(MetaballMotion);

void MetaballMotion::Reflect(engine::FieldTable<MetaballMotion>& _Table) {
    _Table.Field("m_Metaball", &MetaballMotion::m_Metaball)
        .Field("m_Visual", &MetaballMotion::m_Visual)
        .Field("m_Offset", &MetaballMotion::m_Offset)
        .Field("m_Duration", &MetaballMotion::m_Duration)
        .Field("m_Phase", &MetaballMotion::m_Phase)
        .Field("m_PositionCurve", &MetaballMotion::m_PositionCurve)
        .Field("m_RadiusCurve", &MetaballMotion::m_RadiusCurve);
}

void MetaballMotion::Awake() {
    if (!m_Metaball) {
        m_Metaball = GetComponent<Metaball>();
    }
    m_StartPosition = GetTransform()->GetLocalPosition();
    m_BaseRadius = m_Metaball ? m_Metaball->GetRadius() : 0.0f;
    m_VisualScale = m_Visual ? m_Visual->GetLocalScale() : engine::Vector3(1.0f);
    // Keeps only the fraction, also for negative phases: 2.25 becomes 0.25 and -0.25 becomes 0.75.
    m_T = m_Phase - std::floor(m_Phase);
    Apply();
}

void MetaballMotion::Update() {
    // A duration of zero or less freezes the loop at its phase and avoids dividing by zero.
    if (m_Duration > 0.0f) {
        m_T += engine::Time::GetDeltaTime() / m_Duration;
        m_T -= std::floor(m_T);
    }
    Apply();
}

void MetaballMotion::Apply() {
    GetTransform()->SetLocalPosition(m_StartPosition + m_Offset * m_PositionCurve.Evaluate(m_T));
    // A curve dipping below zero would give a negative radius and a mirrored visual, so the size
    // stops at zero.
    const float size = std::max(m_RadiusCurve.Evaluate(m_T), 0.0f);
    if (m_Metaball) {
        m_Metaball->SetRadius(m_BaseRadius * size);
    }
    if (m_Visual) {
        m_Visual->SetLocalScale(m_VisualScale * size);
    }
}

} // namespace crepe
