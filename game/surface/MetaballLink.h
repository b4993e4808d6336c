// The look of one liquid bridge between two metaballs, authored on a template: how it thins with
// distance, the shape of its neck and ends, its mesh density and an optional sideways sag.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
}

namespace crepe {

// Which axis of the two spheres (the half sum of their own axes) the bridge sags along.
enum class LinkDeformAxis { X_PLUS = 0, Y_PLUS = 1, Z_PLUS = 2, X_MINUS = 3, Y_MINUS = 4, Z_MINUS = 5 };

class MetaballLink : public engine::Component {
public:
    static void Reflect(engine::FieldTable<MetaballLink>& _Table);

    [[nodiscard]] const engine::Vector2& GetDistanceRange() const { return m_DistanceRange; }
    [[nodiscard]] float GetMinRadiusPercent() const { return m_MinRadiusPercent; }
    [[nodiscard]] const engine::AnimationCurve& GetBorderRadiusCurve() const { return m_BorderRadiusCurve; }
    [[nodiscard]] const engine::AnimationCurve& GetCenterRadiusCurve() const { return m_CenterRadiusCurve; }
    [[nodiscard]] float GetAnglePrecision() const { return m_AnglePrecision; }
    [[nodiscard]] float GetVertexPrecision() const { return m_VertexPrecision; }
    [[nodiscard]] bool HasLinkDeform() const { return m_HasLinkDeform; }
    [[nodiscard]] const engine::AnimationCurve& GetLinkDeformCurve() const { return m_LinkDeformCurve; }
    [[nodiscard]] LinkDeformAxis GetLinkDeformAxis() const { return m_LinkDeformAxis; }
    [[nodiscard]] float GetLinkDeformAmount() const { return m_LinkDeformAmount; }

private:
    // x: centre distance at which the neck starts to thin; y: where it is thinnest, and the largest
    // gap between the spheres' surfaces at which automatic links hold.
    engine::Vector2 m_DistanceRange{0.0f, 1.0f};
    float m_MinRadiusPercent = 0.1f; // thinnest neck, as a fraction of the radius
    engine::AnimationCurve m_BorderRadiusCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_CenterRadiusCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_AnglePrecision = 0.2f;  // degrees between the vertices of a ring
    float m_VertexPrecision = 0.5f; // distance between rings
    bool m_HasLinkDeform = false;
    engine::AnimationCurve m_LinkDeformCurve;
    LinkDeformAxis m_LinkDeformAxis = LinkDeformAxis::Y_MINUS;
    float m_LinkDeformAmount = 0.0f;
};

} // namespace crepe
