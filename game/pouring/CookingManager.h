// The cooking step (phase COOKING): the crepe cooks while the gauge's needle sweeps from -90 to +90
// degrees over the cooking duration, with the pan's smoke, the cooking loop and a light haptic pulse.
// The flip button stops it: the step under the needle gives the cooking rating, its message and the
// customer's reaction, and once the message is over the step asks for FLIP. On first play the needle
// runs at half speed up to upright and the button waits for it.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class CookingContainer;
class CookingView;
class FSMManager;
class GameManager;
class SaveManager;
class SoundManager;

class CookingManager : public SingletonMB<CookingManager> {
public:
    // Seconds between two light pulses while the crepe cooks.
    static constexpr float c_HapticPeriod = 0.4f;
    // Customer reactions: a score above the first celebrates, above the second pleases.
    static constexpr float c_CelebrationScore = 0.9f;
    static constexpr float c_HappyScore = 0.5f;
    // On first play the needle runs at half speed and stops here, upright.
    static constexpr float c_TutoStopPercent = 0.5f;

    static void Reflect(engine::FieldTable<CookingManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // From the view's flip button: ends the step with _Score as the cooking rating.
    void OnFlipButton(float _Score);
    // The message is over: on to the flip.
    void OnMessageDisplayed();

    [[nodiscard]] float GetCookingDuration() const { return m_CookingDuration; }
    [[nodiscard]] bool IsHapticPulsing() const { return m_HapticCoroutine.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartStep();
    engine::Routine CookingSequence();
    engine::Routine TutoCookingSequence();
    engine::Routine HapticPulse();

    // Authored.
    float m_CookingDuration = 6.0f;

    engine::RoutineHandle m_HapticCoroutine;
    engine::Ref<FSMManager> m_FSMManager;
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<SoundManager> m_SoundManager;
    engine::Ref<CookingView> m_CookingView;
    engine::Ref<CookingContainer> m_CookingContainer;
    bool m_IsTuto = false;
    bool m_IsRunning = false; // between entering COOKING and the flip button
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
