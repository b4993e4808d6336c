// The guide of one folding cut: a dotted line across the plate whose dots crawl along it, with an
// arrow at its middle pointing the way the flap folds (and the way to swipe).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
class LineRendererPlus;
class MeshRenderer;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace crepe {

class FoldingDotLine : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<FoldingDotLine>& _Table);

    // Draws the line from _From to _To (in the line's own space) with the arrow at its middle, turned
    // toward the fold direction, up × (_To − _From). A non-finite end (a cut that misses the plate)
    // draws nothing and logs a warning.
    void Init(const engine::Vector3& _From, const engine::Vector3& _To);
    // Colour of the line and of the arrow.
    void SetColor(const engine::Color& _Color);

    [[nodiscard]] bool IsDrawn() const { return m_IsDrawn; }
    [[nodiscard]] float GetYOffset() const { return m_YOffset; }
    [[nodiscard]] engine::Transform* GetArrow() const { return m_ArrowTr.Get(); }
    [[nodiscard]] engine::LineRendererPlus* GetLine() const { return m_Line.Get(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::LineRendererPlus> m_Line;
    engine::Ref<engine::Transform> m_ArrowTr;
    engine::Ref<engine::SpriteRenderer> m_ArrowRenderer;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    float m_PanningSpeed = 1.0f; // texture lengths per second
    float m_YOffset = 0.0f;
    bool m_IsDrawn = false;
};

} // namespace crepe
