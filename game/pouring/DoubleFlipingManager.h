// The double flip (phase DOUBLE_FLIP), which cooks and flips the crepe in one timing step: a needle
// swings across a gauge on which a target zone narrows; each tap tosses the crepe, and a tap with the
// needle inside the zone adds 0.5 to the rating. Two tosses (0 to 180 degrees, then 180 to 360); the
// rating goes to the game manager as the cooking rating and the level moves on to PREPARATION. On
// first play the needle of the first toss glides onto the zone's centre and the tap waits for it.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class CookingContainer;
class DoubleFlipingView;
class GameManager;
class MainCamera;
class SaveManager;
class SoundManager;

class DoubleFlipingManager : public SingletonMB<DoubleFlipingManager> {
public:
    // Zone centre of the tutorial's toss.
    static constexpr float c_TutoGoal = 0.75f;
    // Rating added by a tap inside the zone.
    static constexpr float c_SuccessRating = 0.5f;
    // Pause before the needle starts, while the screen fades in.
    static constexpr float c_StartDelay = 0.5f;
    static constexpr float c_ValidateTutoDelay = 1.0f;

    static void Reflect(engine::FieldTable<DoubleFlipingManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The pan's toss is over.
    void OnFlipEnded();

    // A tap at gauge position _Percent hits the zone centred on _Goal, edges included.
    [[nodiscard]] static bool IsInZone(float _Percent, float _Goal, float _Extent);

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool IsFirst() const { return m_IsFirst; }
    [[nodiscard]] float GetGoal() const { return m_Goal; }
    [[nodiscard]] float GetExtent() const { return m_Extent; }
    [[nodiscard]] float GetPercent() const { return m_Percent; }
    [[nodiscard]] float GetRating() const { return m_Rating; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartStep();
    void Tap();
    engine::Routine WaitAndStart();
    engine::Routine PercentCoroutine();
    engine::Routine ReduceGoalCoroutine();
    engine::Routine FlipCoroutine();
    engine::Routine ReplaceContainer();
    engine::Routine ValidateTuto();
    void SetPanHeight(float _Height);
    void SetPanTilt(float _Degrees);
    void RefreshNeedle();

    // Authored.
    float m_NeedleDuration = 1.2f;
    float m_ReduceGoalDuration = 3.0f;
    engine::Vector2 m_GoalExtents{0.06f, 0.16f};
    engine::Vector2 m_FirstGoalRange{0.35f, 0.75f};
    engine::Vector2 m_SecondGoalRange{0.25f, 0.65f};
    float m_UpDistance = 0.8f;
    float m_UpDuration = 0.35f;
    engine::AnimationCurve m_UpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_ThrowDuration = 0.2f;
    engine::AnimationCurve m_ThrowCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_MaxAngle = 25.0f;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<SoundManager> m_SoundManager;
    engine::Ref<MainCamera> m_MainCamera;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Ref<DoubleFlipingView> m_DoubleFlipingView;
    bool m_IsPlaying = false;
    bool m_IsFirst = true;
    bool m_IsSuccess = false;
    bool m_IsTuto = false;
    bool m_CanInputTuto = false;
    float m_Goal = 0.5f;
    float m_Extent = 0.0f;
    float m_Percent = 0.0f;
    float m_Rating = 0.0f;
    bool m_IsRunning = false; // from entering the phase until the rating is handed over
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
