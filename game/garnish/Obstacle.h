// An obstacle that slides back and forth across a cream line, a topping line or a topping spot. It
// tints itself red, sweeps along a straight segment with an authored easing, and when retired stops
// being touchable at once, shrinks for a quarter second and goes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
class Collider;
class MeshRenderer;
} // namespace engine

namespace crepe {

struct ObstacleData;

class Obstacle : public engine::Behaviour {
public:
    // The shrink of a retired obstacle runs at this many times frame time (a quarter second).
    static constexpr float c_ShrinkSpeed = 4.0f;
    static constexpr float c_ShrinkScale = 0.01f;

    static void Reflect(engine::FieldTable<Obstacle>& _Table);

    // The creator places the obstacle at its anchor first: the sweep runs _Direction × m_MoveOffset
    // either side of it, starting on the minus side.
    void Init(const ObstacleData& _Obstacle, const engine::Vector3& _Direction);
    // Retires the obstacle: no longer touchable from this moment, then shrinks and destroys itself.
    void Stop();

    [[nodiscard]] const engine::Vector3& GetFrom() const { return m_From; }
    [[nodiscard]] const engine::Vector3& GetTo() const { return m_To; }
    [[nodiscard]] bool IsStopped() const { return m_IsStopped; }

private:
    engine::Routine SweepRoutine();
    engine::Routine ShrinkRoutine();

    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::MeshRenderer> m_Renderer;

    engine::Vector3 m_From{0.0f};
    engine::Vector3 m_To{0.0f};
    float m_Duration = 1.0f;
    engine::AnimationCurve m_Curve;
    engine::RoutineHandle m_Sweep;
    bool m_IsStopped = false;
};

} // namespace crepe
