// The fast pouring step: a ladle drops to the middle of the pan, a pitcher comes down, fills it with
// the level's first batter colour and leaves, then the player draws circles on the screen. Only
// clockwise movement around the point where the press began counts; the ladle turns and a round crepe
// spreads by the same (smoothed) angle while the ladle empties. Once the smoothed angle passes a full
// turn the ladle rises and the level goes on to cooking. The step gives no pouring rating.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/LevelData.h"
#include "game/flow/SingletonMB.h"
#include "game/pouring/FastPouringEmitter.h"
#include "game/pouring/PouringDrop.h"
#include "game/surface/RoundMesh.h"

namespace crepe {

class CookingContainer;
class GameManager;
class MainCamera;
struct RuntimeLevel;

class FastPouringManager : public SingletonMB<FastPouringManager> {
public:
    static constexpr float c_FullTurn = 360.0f;
    // How fast the shown angle catches up with the drawn one (per second).
    static constexpr float c_LerpSpeed = 5.0f;

    static void Reflect(engine::FieldTable<FastPouringManager>& _Table);

    // FAST_POURING starts the step; any other phase ends one still under way.
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);

    // Called back by the pitcher's stream: it has reached the ladle, and it has drained.
    void OnDropPlayEnded();
    void OnDropStopEnded();

    // The step's timed sequences.
    engine::Routine PlayCoroutine();
    engine::Routine FillEmitterCoroutine();
    engine::Routine RemoveDropCoroutine();
    engine::Routine StopCoroutine();

    // What the step is doing, for the scripted player and tests.
    [[nodiscard]] bool IsStepRunning() const { return m_IsStepRunning; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool IsInputing() const { return m_IsInputing; }
    [[nodiscard]] float GetAngle() const { return m_Angle; }
    [[nodiscard]] float GetLerpedAngle() const { return m_LerpedAngle; }
    [[nodiscard]] const engine::Vector2& GetCenterInputPosition() const { return m_CenterInputPosition; }
    [[nodiscard]] FastPouringEmitter* GetEmitter() const { return m_EmitterInstance.Get(); }
    [[nodiscard]] RoundMesh* GetRoundMesh() const { return m_RoundMeshInstance.Get(); }
    [[nodiscard]] PouringDrop* GetPouringDrop() const { return m_PouringDropInstance.Get(); }
    [[nodiscard]] engine::Transform* GetLimitCenter() const { return m_LimitCenter.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartStep();
    void StopStep();
    void UpdateCircles();
    // The variant being played; null without a level.
    [[nodiscard]] const LevelData::Variant* Variant() const;
    [[nodiscard]] engine::Color BatterColor() const;
    [[nodiscard]] engine::Vector3 DropPosition(float _Height) const;
    // Moves _Target from _From to _To over m_Duration, eased by _Curve; ends exactly at _To.
    engine::Routine Move(engine::Ref<engine::Transform> _Target, engine::Vector3 _From, engine::Vector3 _To,
                         const engine::AnimationCurve& _Curve);

    // Authored.
    engine::TemplateRef<PouringDrop> m_PouringDrop;
    engine::TemplateRef<FastPouringEmitter> m_Emitter;
    engine::TemplateRef<RoundMesh> m_RoundMesh;
    float m_DropZOffset = 0.0f;
    engine::Vector2 m_DropHeightRange{1.0f, 4.0f}; // pouring height, away height
    float m_EmitterHeight = 3.0f;
    float m_Duration = 0.5f;
    engine::AnimationCurve m_StartCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_EndCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Ref<MainCamera> m_MainCamera;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<engine::Transform> m_LimitCenter;
    const RuntimeLevel* m_CurrentLevel = nullptr;
    const LevelData* m_CurrentLevelData = nullptr;
    engine::Ref<FastPouringEmitter> m_EmitterInstance;
    engine::Ref<RoundMesh> m_RoundMeshInstance;
    engine::Ref<PouringDrop> m_PouringDropInstance;
    bool m_IsStepRunning = false;
    bool m_IsPlaying = false;
    bool m_IsInputing = false;
    float m_Angle = 0.0f;
    float m_LerpedAngle = 0.0f;
    engine::Vector2 m_CenterInputPosition{0.0f};
    engine::Vector2 m_LastInputPosition{0.0f};

    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
