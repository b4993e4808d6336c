// Pour test driver: one held pour from the authored spot, ending with the lock collider lowered.
#include "game/surface/SpreadOutMeshDemo.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void SpreadOutMeshDemo::Reflect(engine::FieldTable<SpreadOutMeshDemo>& _Table) {
    _Table.Field("m_SpreadOutMesh", &SpreadOutMeshDemo::m_SpreadOutMesh)
        .Field("m_LimitCenter", &SpreadOutMeshDemo::m_LimitCenter)
        .Field("m_SpreadOrigin", &SpreadOutMeshDemo::m_SpreadOrigin)
        .Field("m_Color", &SpreadOutMeshDemo::m_Color)
        .Field("m_IsGlitter", &SpreadOutMeshDemo::m_IsGlitter)
        .Field("m_GlitterColor", &SpreadOutMeshDemo::m_GlitterColor);
}

ENGINE_COMPONENT(SpreadOutMeshDemo);

void SpreadOutMeshDemo::Start() {
    if (!m_SpreadOutMesh.IsValid()) {
        return;
    }
    // The blob stands at the world origin: its outline doubles as ray origins in world space.
    m_Spread = engine::Instantiate(m_SpreadOutMesh);
    if (!m_Spread) {
        return;
    }
    m_Spread->SetSpreadOrigin(m_SpreadOrigin);
    m_Spread->SetLimitCenter(m_LimitCenter.Get());
    m_Spread->SetMaxShinyness(1.0f);
    m_Spread->Play(0, m_Color, m_IsGlitter, m_GlitterColor, [this] { OnEnded(); });
    m_Spread->SetHold(true);
}

void SpreadOutMeshDemo::OnEnded() {
    m_IsEnded = true;
    if (m_Spread) {
        m_Spread->ResetColliderPos();
    }
}

} // namespace crepe
