// The customers of the stand: the looks a customer can have (regulars and VIPs, as templates) and the
// counter where the customer of the level stands. A customer is placed on a spot as its child; a level
// that starts without one (started directly, skipping the choice) gets one at the counter, turned
// toward the camera, before its first step.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/SingletonMB.h"
#include "game/garnish/Character.h"

#include <vector>

namespace crepe {

struct RuntimeLevel;

class CustomerSpawner : public SingletonMB<CustomerSpawner> {
public:
    using LookList = std::vector<engine::TemplateRef<Character>>;

    static void Reflect(engine::FieldTable<CustomerSpawner>& _Table);

    // A new customer of a look drawn at random from the VIP or the regular looks, standing on _Spot
    // (its child, at its origin, turned as the spot). Null, with an error, when that list is empty.
    Character* Spawn(engine::Transform* _Spot, bool _VIP);
    // The same with a given look.
    static Character* SpawnLook(const engine::TemplateRef<Character>& _Look, engine::Transform* _Spot);
    // Gives _Level a customer at the counter, drawn from the VIP looks for a VIP level and from the
    // regular looks otherwise, who follows the camera from now on. A level that has its customer
    // already keeps it.
    Character* PlaceAtCounter(RuntimeLevel& _Level);

    [[nodiscard]] engine::Transform* GetCounterSpot() const { return m_CounterSpot.Get(); }
    [[nodiscard]] const LookList& GetRegularLooks() const { return m_RegularLooks; }
    [[nodiscard]] const LookList& GetVIPLooks() const { return m_VIPLooks; }

private:
    engine::Ref<engine::Transform> m_CounterSpot;
    LookList m_RegularLooks;
    LookList m_VIPLooks;
};

} // namespace crepe
