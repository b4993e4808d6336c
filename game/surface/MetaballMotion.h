// An authored looping motion for a metaball (a drop that gathers, stretches away and falls, a bubble
// that rises): position and radius follow curves over a loop, and a visual child is scaled with the
// radius so that what is drawn matches the sphere the bridges meet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
}

namespace crepe {

class Metaball;

class MetaballMotion : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<MetaballMotion>& _Table);

    // Falls back to the object's own metaball; remembers the start placement, radius and scale.
    void Awake() override;
    void Update() override;

    // Loop progress 0..1.
    [[nodiscard]] float GetT() const { return m_T; }

private:
    void Apply();

    engine::Ref<Metaball> m_Metaball;
    engine::Ref<engine::Transform> m_Visual; // scaled by the radius curve; none: nothing is scaled
    engine::Vector3 m_Offset{0.0f};          // local offset reached where the position curve is 1
    float m_Duration = 1.0f;                 // seconds per loop
    float m_Phase = 0.0f;                    // loop progress at the start, 0..1
    engine::AnimationCurve m_PositionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_RadiusCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    float m_T = 0.0f;
    engine::Vector3 m_StartPosition{0.0f};
    engine::Vector3 m_VisualScale{1.0f};
    float m_BaseRadius = 0.0f;
};

} // namespace crepe
