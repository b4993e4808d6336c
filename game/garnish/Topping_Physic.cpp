// Topping_Physic: the fall as a rigid body, its slowing down, and the first contact.
#include "game/garnish/Topping_Physic.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/garnish/ToppingsManager.h"

namespace crepe {

ENGINE_COMPONENT(Topping_Physic);

namespace {
// Just under 1, so that a t left a hair short by rounding still ends the slowing.
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);
} // namespace

void Topping_Physic::Reflect(engine::FieldTable<Topping_Physic>& _Table) {
    _Table.Field("m_Rigidbody", &Topping_Physic::m_Rigidbody);
}

void Topping_Physic::Play() {
    Topping::Play();
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
        body->SetKinematic(false);
    }
    // Playing again replaces the earlier routine; two of them would slow the same body twice each
    // frame.
    m_Damp.Stop();
    m_Damp = StartRoutine(Damp());
}

engine::Routine Topping_Physic::Damp() {
    co_await engine::WaitSeconds{c_FreeFallDuration};
    float t = 0.0f;
    while (t < c_Done) {
        t = engine::Time::Advance(t, c_DampDuration);
        if (engine::Rigidbody* body = m_Rigidbody.Get()) {
            // The blend starts from the velocity already reduced, so the slowing compounds: t of
            // 0.1 and then 0.2 leaves 0.9 * 0.8 = 0.72 of the speed, gravity aside.
            body->SetVelocity(engine::Mathf::Lerp(body->GetVelocity(), engine::Vector3(0.0f), t));
        }
        co_await engine::NextFrame{};
    }
    // Reached only when no contact stopped the routine first, about 3 s after Play (1.5 falling,
    // 1.5 slowing).
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
        body->SetKinematic(true);
    }
}

void Topping_Physic::OnCollisionEnter(const engine::Collision& _Collision) {
    if (!m_IsPlaying || HasHit()) {
        return; // only the first contact after the release matters
    }
    MarkHit();
    m_Damp.Stop();
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
        body->SetKinematic(true);
    }
    ToppingsManager* manager = GetManager();
    // A piece that no longer counts is still frozen above, but it reports nothing, so it can
    // neither finish a block nor cost points.
    if (manager == nullptr || !m_IsActive) {
        return;
    }
    if (_Collision.layer == GetObstacleLayer()) {
        manager->OnObstacleHit();
    } else {
        manager->OnGroundHit();
    }
}

} // namespace crepe
