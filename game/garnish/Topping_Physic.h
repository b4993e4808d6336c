// A solid piece (a berry) that falls as a rigid body. It stops dead where it first touches something;
// one that touches nothing is slowed to a stop from 1.5 s after its release and frozen 1.5 s later.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/garnish/Topping.h"

namespace engine {
class Rigidbody;
struct Collision;
} // namespace engine

namespace crepe {

class Topping_Physic : public Topping {
public:
    static constexpr float c_FreeFallDuration = 1.5f;
    static constexpr float c_DampDuration = 1.5f;

    static void Reflect(engine::FieldTable<Topping_Physic>& _Table);

    void Play() override;

    [[nodiscard]] engine::Rigidbody* GetRigidbody() const { return m_Rigidbody.Get(); }

protected:
    void OnCollisionEnter(const engine::Collision& _Collision) override;

private:
    engine::Routine Damp();

    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::RoutineHandle m_Damp;
};

} // namespace crepe
