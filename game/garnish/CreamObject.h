// A dollop of cream that grows from almost nothing to its authored size while the player holds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
class MeshRenderer;
class Transform;
} // namespace engine

namespace crepe {

class CreamObject : public engine::Behaviour {
public:
    // The dollop starts at this fraction of its size.
    static constexpr float c_StartScale = 0.01f;

    static void Reflect(engine::FieldTable<CreamObject>& _Table);

    // Hides the dollop until its first growth frame.
    void Awake() override;

    // One held frame of growth: shows the dollop on the first call (turned at random about up), grows
    // it by the frame's time and gives the height of the bag over it. True once full size is reached.
    bool Scale(float& _EmitterHeight);
    void SetColors(const engine::Color& _Albedo, const engine::Color& _Emission);
    // World position of the visible dollop.
    [[nodiscard]] engine::Vector3 GetPosition() const;

    [[nodiscard]] float GetElapsedTime() const { return m_ElapsedTime; }
    [[nodiscard]] engine::Transform* GetCreamTransform() const { return m_CreamTr.Get(); }

private:
    float m_ScaleDuration = 1.0f;
    float m_MaxEmitterHeight = 0.3f;
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Transform> m_CreamTr;
    engine::Ref<engine::MeshRenderer> m_CreamRenderer;

    bool m_Initialized = false;
    float m_ElapsedTime = 0.0f;
    engine::Vector3 m_StartScale{1.0f};
};

} // namespace crepe
