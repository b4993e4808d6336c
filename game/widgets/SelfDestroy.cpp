// SelfDestroy: the delayed removal.
#include "game/widgets/SelfDestroy.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace crepe {

// Notes the game time in Awake and compares it in each Update, destroying the whole object, not
// just this component, once more than m_Delay seconds have gone by.
void SelfDestroy::Reflect(engine::FieldTable<SelfDestroy>& _Table) {
    _Table.Field("m_Delay", &SelfDestroy::m_Delay);
}

ENGINE_COMPONENT(SelfDestroy);

void SelfDestroy::Awake() {
    m_Time = engine::Time::GetTime();
}

void SelfDestroy::Update() {
    if (engine::Time::GetTime() - m_Time > m_Delay) {
        engine::Object::Destroy(GetGameObject());
    }
}

} // namespace crepe
