// Pours one batter blob into whatever stencil the scene holds, holding the pour all the way: a
// stand-in for the pouring step in the pour test scene, so a spread can be watched on its own.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/surface/SpreadOutMesh.h"

namespace crepe {

class SpreadOutMeshDemo : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<SpreadOutMeshDemo>& _Table);

    void Start() override;

    [[nodiscard]] SpreadOutMesh* GetSpread() const { return m_Spread.Get(); }
    [[nodiscard]] bool IsEnded() const { return m_IsEnded; }

private:
    void OnEnded();

    engine::TemplateRef<SpreadOutMesh> m_SpreadOutMesh;
    engine::Ref<engine::Transform> m_LimitCenter;
    engine::Vector3 m_SpreadOrigin{0.0f};
    engine::Color m_Color = engine::Color::White;
    bool m_IsGlitter = false;
    engine::Color m_GlitterColor = engine::Color::White;
    engine::Ref<SpreadOutMesh> m_Spread;
    bool m_IsEnded = false;
};

} // namespace crepe
