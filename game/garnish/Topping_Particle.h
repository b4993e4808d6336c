// A light piece (a slice, a chip, a pinch of sugar) that falls straight down in ray-cast steps, faster
// every frame, and where it lands on the crepe turns into its decal: the piece lying there.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Routine.h"
#include "game/garnish/Topping.h"
#include "game/garnish/Topping_Decal.h"

namespace crepe {

class Topping_Particle : public Topping {
public:
    // The decal lies this high over the point the piece hit.
    static constexpr float c_DecalHeight = 0.1f;

    static void Reflect(engine::FieldTable<Topping_Particle>& _Table);

    void Play() override;

    [[nodiscard]] float GetSpeed() const { return m_Speed; }

private:
    engine::Routine Fall();
    void Land(const engine::Vector3& _Point);

    float m_BaseSpeed = 1.0f; // units per second at the release
    float m_Gravity = 0.1f;   // added to the speed every frame (not scaled by the frame's time)
    engine::TemplateRef<Topping_Decal> m_DecalPrefab;

    float m_Speed = 0.0f;
};

} // namespace crepe
