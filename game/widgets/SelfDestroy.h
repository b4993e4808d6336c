// Removes its object once a delay has passed since it woke (one-shot effects, floating labels).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace crepe {

class SelfDestroy : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<SelfDestroy>& _Table);

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Delay = 1.0f; // seconds
    float m_Time = 0.0f;  // game time at wake-up
};

} // namespace crepe
