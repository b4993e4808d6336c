// The ladle of the fast pouring step: the batter inside it rises while the pitcher fills it and sinks
// as the player's circles spread it over the pan.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

class FastPouringEmitter : public engine::Behaviour {
public:
    // Share of the batter colour used as its glow.
    static constexpr float c_EmissionFactor = 0.35f;

    static void Reflect(engine::FieldTable<FastPouringEmitter>& _Table);

    // The batter's colour, and its level back at the bottom of the filling range.
    void Init(const engine::Color& _Color);
    // The level while filling: 0 empty, 1 full.
    void SetStartPercent(float _Percent);
    // The level while spreading: 0 at the start of the circles, 1 at their end.
    void SetEndPercent(float _Percent);
    void EnableContent(bool _Enable);

    [[nodiscard]] engine::Transform* GetContent() const { return m_ContentTr.Get(); }
    [[nodiscard]] bool IsContentEnabled() const;

private:
    void SetContentHeight(float _Height);

    engine::Ref<engine::Transform> m_ContentTr;
    engine::Ref<engine::MeshRenderer> m_ContentRenderer;
    engine::Vector2 m_ContentStartHeightRange{0.0f, 0.1f}; // empty, full
    engine::Vector2 m_ContentEndHeightRange{0.1f, 0.0f};   // start of the circles, their end
};

} // namespace crepe
