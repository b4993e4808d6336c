// Topping_Particle: the fall by ray-cast steps and the decal it leaves.
#include "game/garnish/Topping_Particle.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "game/garnish/ToppingsManager.h"

#include <glm/geometric.hpp>

namespace crepe {

ENGINE_COMPONENT(Topping_Particle);

void Topping_Particle::Reflect(engine::FieldTable<Topping_Particle>& _Table) {
    _Table.Field("m_BaseSpeed", &Topping_Particle::m_BaseSpeed)
        .Field("m_Gravity", &Topping_Particle::m_Gravity)
        .Field("m_DecalPrefab", &Topping_Particle::m_DecalPrefab);
}

void Topping_Particle::Play() {
    Topping::Play();
    StartRoutine(Fall());
}

engine::Routine Topping_Particle::Fall() {
    m_Speed = m_BaseSpeed;
    while (m_IsPlaying) { // a lost piece stops falling
        const engine::Vector3 step = engine::c_Down * (m_Speed * engine::Time::GetDeltaTime());
        m_Speed += m_Gravity;
        const float length = glm::length(step);
        engine::Transform* transform = GetTransform();
        const engine::Vector3 position = transform->GetPosition();
        if (length > 0.0f) {
            if (const auto hit = engine::Physics::Raycast(position, step, length)) {
                MarkHit();
                if (hit->GetLayer() != GetObstacleLayer()) {
                    Land(hit->point);
                } else if (m_IsActive) {
                    if (ToppingsManager* manager = GetManager()) {
                        manager->OnObstacleHit();
                    }
                } else {
                    // A piece that no longer counts would be left hanging in the air once the
                    // obstacle has moved on: it goes instead.
                    Remove(false);
                }
                co_return;
            }
        }
        transform->SetPosition(position + step);
        co_await engine::NextFrame{};
    }
}

void Topping_Particle::Land(const engine::Vector3& _Point) {
    ToppingsManager* manager = GetManager();
    engine::Transform* parent = GetTransform()->GetParent();
    const engine::Quaternion turn =
        engine::Rotation::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::c_Up);
    if (m_DecalPrefab.IsValid()) {
        Topping_Decal* decal =
            engine::Instantiate(m_DecalPrefab, _Point + engine::c_Up * c_DecalHeight, turn, parent);
        // The decal belongs to the piece's block: a piece of a block already done leaves its decal
        // outside the block being played, which may yet be wiped.
        if (decal != nullptr && manager != nullptr && manager->IsCurrent(this)) {
            manager->RegisterObject(decal);
        }
    } else {
        engine::Log::Warning("Topping piece '", GetGameObject()->GetName(), "' has no decal to leave");
    }
    // A light piece dropped on a spot ends its block like a solid one; a line ignores it.
    Remove(true);
}

} // namespace crepe
