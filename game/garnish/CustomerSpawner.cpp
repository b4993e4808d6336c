/*
 * Creates customers from authored looks and puts one at the counter for a level. PlaceAtCounter
 * first reuses the character the level already holds; otherwise it has Spawn draw a random look
 * from the regular or VIP list, and SpawnLook instantiates it at the spot. The level's reference
 * is what keeps repeated calls from creating a second customer.
 */
#include "game/garnish/CustomerSpawner.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/RuntimeLevel.h"

namespace crepe {

ENGINE_COMPONENT(CustomerSpawner);

void CustomerSpawner::Reflect(engine::FieldTable<CustomerSpawner>& _Table) {
    _Table.Field("m_CounterSpot", &CustomerSpawner::m_CounterSpot)
        .Field("m_RegularLooks", &CustomerSpawner::m_RegularLooks)
        .Field("m_VIPLooks", &CustomerSpawner::m_VIPLooks);
}

Character* CustomerSpawner::SpawnLook(const engine::TemplateRef<Character>& _Look, engine::Transform* _Spot) {
    Character* character = engine::Instantiate(_Look, _Spot);
    if (character != nullptr) {
        engine::Transform* transform = character->GetTransform();
        transform->SetLocalPosition(engine::Vector3(0.0f));
        // The quaternion takes w first, so this is no rotation: the character adopts the spot's
        // own pose.
        transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return character;
}

Character* CustomerSpawner::Spawn(engine::Transform* _Spot, bool _VIP) {
    const LookList& looks = _VIP ? m_VIPLooks : m_RegularLooks;
    // Random::Range needs at least one entry, so an empty list is logged and yields null, which
    // callers must expect.
    if (looks.empty()) {
        engine::Log::Error("CustomerSpawner: '", GetGameObject()->GetName(), "' has no ",
                           _VIP ? "VIP" : "regular", " looks to draw a customer from");
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(looks.size())));
    return SpawnLook(looks[index], _Spot);
}

Character* CustomerSpawner::PlaceAtCounter(RuntimeLevel& _Level) {
    if (Character* waiting = _Level.m_Character.Get()) {
        return waiting;
    }
    Character* character = Spawn(m_CounterSpot.Get(), _Level.m_IsVIPLevel);
    // The level is updated only on success, so a later call can try again after a failed spawn.
    if (character != nullptr) {
        character->PlayFollowCam();
        _Level.m_Character.Reset(character);
    }
    return character;
}

} // namespace crepe
