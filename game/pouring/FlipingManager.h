// The flip step (phase FLIP): the pan lifts and tips back; each upward movement of the finger tips it
// forward, and once the tilt passes zero the pan tosses the crepe over and the level goes on to
// PREPARATION. Pulling down does nothing; a press begun while the pan was still lifting is not taken.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class CookingContainer;
class FSMManager;
class GameManager;

class FlipingManager : public SingletonMB<FlipingManager> {
public:
    static void Reflect(engine::FieldTable<FlipingManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The pan's toss is over.
    void OnFlipEnded();

    // Lifted and taking input.
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // The tilt still to work off, in degrees.
    [[nodiscard]] float GetAngle() const { return m_Angle; }
    [[nodiscard]] float GetMaxAngle() const { return m_MaxAngle; }
    [[nodiscard]] float GetSensivity() const { return m_Sensivity; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Lift();
    void SetPanTilt(float _Degrees);

    // Authored.
    float m_Sensivity = 4.0f;
    float m_MaxAngle = 25.0f;
    float m_UpDistance = 0.8f;
    float m_UpDuration = 0.4f;
    engine::AnimationCurve m_UpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    bool m_IsPlaying = false;
    bool m_IsInputing = false;
    float m_Angle = 0.0f;
    float m_LastInputY = 0.0f;
    engine::Ref<FSMManager> m_FSMManager;
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
