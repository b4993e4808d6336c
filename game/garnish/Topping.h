// One piece of a topping, released by the dispenser over the crepe. A piece registers itself with the
// toppings step when it wakes; while it is active, what it lands on counts for the block being played.
// The kinds (Topping_Particle, Topping_Physic) say how it falls. A piece that has hit nothing
// c_LostDelay seconds after its release, still falling or frozen in the air, is lost: it goes, and it
// counts as a plain landing, so that a drop block always ends.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/garnish/IToppingObject.h"

namespace crepe {

class ToppingsManager;

class Topping : public engine::Behaviour, public IToppingObject {
public:
    // Seconds after the release within which a piece must hit something.
    static constexpr float c_LostDelay = 4.0f;

    void SetActive(bool _Active) override { m_IsActive = _Active; }
    void SelfDestroy() override;
    // Releases the piece: it starts to fall.
    virtual void Play();

    [[nodiscard]] bool IsActive() const { return m_IsActive; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // It has landed on something (or been stopped by an obstacle).
    [[nodiscard]] bool HasHit() const { return m_HasHit; }

protected:
    // Takes the step and the obstacle layer and registers the piece with the step.
    void Awake() override;
    void OnDestroy() override;

    // The kinds call this the moment the piece meets something; from then on it is not lost.
    void MarkHit() { m_HasHit = true; }
    // The piece goes: it leaves the step's objects at once (not only when the destruction is carried
    // out) and, when it counts as a landing of the block being played, tells the step it is down.
    void Remove(bool _CountsAsLanding);
    [[nodiscard]] ToppingsManager* GetManager() const { return m_ToppingsManager.Get(); }
    [[nodiscard]] int GetObstacleLayer() const { return m_ObstacleLayer; }

    bool m_IsPlaying = false;
    engine::Ref<ToppingsManager> m_ToppingsManager;
    bool m_IsActive = false;
    int m_ObstacleLayer = -1;

private:
    engine::Routine LostWatch();

    bool m_HasHit = false;
    engine::RoutineHandle m_LostWatch;
};

} // namespace crepe
