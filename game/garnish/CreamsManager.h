// The creams step: the crepe on the plate is decorated with the level's cream blocks, one after the
// other. A line is piped along its authored guide path while the player holds a finger anywhere on the
// screen (releasing pauses it); a dollop grows while held. Obstacles may sweep across a line from the
// third level on: touching one with the piping bag costs rating and starts that line over. When every
// block is done the rating goes to the game manager.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/LevelData.h"
#include "game/flow/SingletonMB.h"

#include <vector>

namespace crepe {

class Cream;
class CreamEmitter;
class CreamObject;
class GameManager;
class MainCamera;
class Obstacle;
class PathLine;
class SaveManager;
class ServiceContainer;
class SoundManager;
struct RuntimeLevel;

class CreamsManager : public SingletonMB<CreamsManager> {
public:
    // Path positions loop past the end, so the last cream point and the bag stay this short of it.
    static constexpr float c_EndMargin = 0.01f;
    // The bag must be this far along the path past an obstacle before the obstacle retires.
    static constexpr float c_ObstacleRetireDistance = 0.5f;
    // At most one light pulse per this many seconds of holding.
    static constexpr float c_HapticInterval = 0.2f;
    // Pause after the bag has arrived, and after it has left, before the step goes on.
    static constexpr float c_EmitterPause = 0.5f;
    // The piping bag's squeeze as a hold begins, and the loop sound while holding, restarted every
    // c_LoopDelay seconds.
    static constexpr const char* c_SqueezeSound = "Squeeze";
    static constexpr const char* c_LoopSound = "Pouring";
    static constexpr float c_LoopDelay = 0.1f;
    // Obstacles are created only when the saved level is above this.
    static constexpr int c_ObstacleMinLevel = 2;

    static void Reflect(engine::FieldTable<CreamsManager>& _Table);

    // CREAMS starts the step; any other phase ends a step still under way.
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The piping bag met an obstacle: the line's rating drops and the line starts over.
    void OnObstacleTouched();

    // What the step is doing, for the screens, the scripted player and tests.
    [[nodiscard]] float GetScore() const { return m_Score; }
    [[nodiscard]] int GetStepIndex() const { return m_StepIndex; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool IsInputing() const { return m_IsInputing; }
    [[nodiscard]] bool IsStepRunning() const { return m_IsStepRunning; }
    [[nodiscard]] LevelData::CreamType GetCreamType() const { return m_CreamType; }
    [[nodiscard]] float GetElapsedDistance() const { return m_ElapsedDistance; }
    [[nodiscard]] float GetLastElapsedDistance() const { return m_LastElapsedDistance; }
    [[nodiscard]] float GetPathLength() const { return m_PathLength; }
    [[nodiscard]] const engine::Vector3& GetPosition() const { return m_Position; }
    [[nodiscard]] PathLine* GetCurrentLine() const { return m_CurrentLine.Get(); }
    [[nodiscard]] Cream* GetCurrentCream() const { return m_CurrentCream.Get(); }
    [[nodiscard]] CreamObject* GetCurrentObject() const { return m_CurrentObject.Get(); }
    [[nodiscard]] CreamEmitter* GetEmitter() const { return m_Emitter.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<Obstacle>>& GetObstacles() const { return m_Obstacles; }
    [[nodiscard]] const std::vector<float>& GetObstacleDistances() const { return m_ObstacleDistances; }
    [[nodiscard]] int GetObstacleIndex() const { return m_ObstacleIndex; }
    [[nodiscard]] float GetCreamSpeed() const { return m_CreamSpeed; }
    [[nodiscard]] float GetObstaclePenalty() const { return m_ObstaclePenalty; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartStep();
    void StopStep();
    // Prepares block m_StepIndex (also to start a line over) and brings the bag in.
    void NextStep();
    void PrepareObject(const LevelData::CreamBlock& _Block);
    void PrepareLine(const LevelData::CreamBlock& _Block);
    void CreateObstacles(const LevelData::CreamBlock& _Block);
    void CreateEmitter(const LevelData::CreamBlock& _Block);
    void OnEmitterArrived();
    // One held frame of the current block.
    void LineLoop(const LevelData::CreamBlock& _Block);
    void ObjectLoop();
    void FinishLine();
    void FinishBlock();
    void OnEndStepEnded();
    void StartInput();
    void StopInput();
    void DestroyObstacles();
    void DestroyEmitter();
    [[nodiscard]] bool ObstaclesEnabled() const;
    [[nodiscard]] const LevelData::CreamBlock* CurrentBlock() const;
    [[nodiscard]] engine::Transform* PlateTransform() const;
    engine::Routine EmitterStart(engine::Vector3 _From, engine::Vector3 _To);
    engine::Routine EmitterEnd();

    // Authored.
    float m_CreamHeight = 0.05f;
    float m_PathHeight = 0.1f;
    float m_CreamSpeed = 1.5f;
    engine::TemplateRef<Cream> m_CreamPrefab;
    float m_EmitterHeight = 2.0f;
    float m_EmitterDuration = 0.5f;
    engine::AnimationCurve m_EmitterStartCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_EmitterEndCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_ObstaclePenalty = 0.25f;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<SoundManager> m_SoundManager;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    engine::Ref<MainCamera> m_MainCamera;

    const RuntimeLevel* m_CurrentLevel = nullptr;
    bool m_IsStepRunning = false;
    bool m_IsPlaying = false;
    bool m_IsInputing = false;
    LevelData::CreamType m_CreamType = LevelData::CreamType::LINE;
    int m_StepIndex = 0;
    engine::Ref<PathLine> m_CurrentLine;
    engine::Ref<CreamObject> m_CurrentObject;
    bool m_IsCreamInitialized = false;
    engine::Ref<Cream> m_CurrentCream;
    engine::Vector3 m_Position{0.0f};
    engine::Ref<CreamEmitter> m_Emitter;
    float m_ElapsedDistance = 0.0f;
    float m_LastElapsedDistance = 0.0f;
    float m_PathLength = 0.0f;
    std::vector<engine::Ref<Obstacle>> m_Obstacles;
    std::vector<float> m_ObstacleDistances;
    int m_ObstacleIndex = 0;
    float m_Score = 1.0f;
    float m_HapticTime = 0.0f;

    engine::Subscription m_PhaseSubscription;
    engine::Subscription m_EmitterSubscription;
};

} // namespace crepe
