// The toppings step (phase TOPPINGS): the level's topping blocks one after the other. On a line the
// dispenser travels along a guide path while the player holds, releasing a piece at once and then at
// the topping's rate; on a drop it waits over a spot and a tap releases one solid piece. A piece that
// lands on a moving obstacle costs m_ObstaclePenalty and wipes the block's pieces and decals, which
// then starts over. When every block is done the rating goes to the game manager.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/LevelData.h"
#include "game/flow/SingletonMB.h"
#include "game/garnish/IToppingObject.h"

#include <vector>

namespace engine {
template <class T> class FieldTable;
} // namespace engine

namespace crepe {

class GameManager;
class MainCamera;
class Obstacle;
class PathLine;
class SaveManager;
class ServiceContainer;
class ToppingEmitter;
class ToppingSpot;
class ToppingsView;
struct RuntimeLevel;

class ToppingsManager : public SingletonMB<ToppingsManager> {
public:
    // A line ends this far before the end of its path.
    static constexpr float c_PathDistanceOffset = 0.25f;
    // Obstacles are placed only from this saved level on.
    static constexpr int c_FirstObstacleLevel = 3;

    static void Reflect(engine::FieldTable<ToppingsManager>& _Table);

    // Called by the pieces.
    void RegisterObject(IToppingObject* _Object);
    void UnregisterObject(IToppingObject* _Object);
    // The object belongs to the block being played (it was registered and its block has not ended).
    [[nodiscard]] bool IsCurrent(const IToppingObject* _Object) const;
    // An active piece landed on an obstacle: the rating drops and the block starts over.
    void OnObstacleHit();
    // The dropped piece landed elsewhere: the block is done. Only a drop block waiting for its piece
    // listens; a line's pieces land without ending anything.
    void OnGroundHit();
    // Marks the current block's recipe entry as done.
    void OnToppingDone();
    [[nodiscard]] int GetCurrentIndex() const { return m_CurrentIndex; }
    void OnStartTopping() {}
    void OnToppingRelease() {}

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] float GetScore() const { return m_Score; }
    [[nodiscard]] float GetLineElapsed() const { return m_LineElapsed; }
    [[nodiscard]] float GetLineDistance() const { return m_LineDistance; }
    [[nodiscard]] PathLine* GetCurrentLine() const { return m_CurrentLine.Get(); }
    [[nodiscard]] ToppingSpot* GetCurrentSpot() const { return m_CurrentSpot.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<Obstacle>>& GetObstacles() const { return m_Obstacles; }
    [[nodiscard]] std::vector<IToppingObject*> GetCurrentObjects() const;
    [[nodiscard]] int GetBlockCount() const { return static_cast<int>(m_Toppings.size()); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void StartToppings();
    // Prepares block _Index (also a block starting over) and brings the dispenser in.
    void SelectTopping(int _Index);
    void SelectSpot(const LevelData::ToppingBlock& _Block);
    void SelectLine(const LevelData::ToppingBlock& _Block);
    void LineLoop();
    void DropLoop();
    void ReleasePiece();
    void EndLine();
    void NextStep();
    void SetObjectsActive(bool _Active);
    void DestroyObstacles();
    void DestroyLine();
    [[nodiscard]] bool ObstaclesAllowed() const;
    [[nodiscard]] const LevelData::ToppingBlock* CurrentBlock() const;
    engine::Routine Arrive(engine::Vector3 _Target);
    engine::Routine Depart();

    // Authored.
    float m_EmitterHeight = 4.0f;   // world height the dispenser comes down from and goes back to
    float m_EmitterDuration = 0.5f; // seconds of each of those moves
    engine::AnimationCurve m_EmitterStartCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_PathHeight = 0.1f;     // topping paths lie this high over the plate
    float m_ObstacleHeight = 0.0f; // obstacles sit this high over their anchor
    float m_ObstaclePenalty = 0.2f;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<ToppingsView> m_ToppingsView;
    engine::Ref<ToppingEmitter> m_ToppingEmitter;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    engine::Ref<MainCamera> m_MainCamera;

    const RuntimeLevel* m_CurrentLevel = nullptr;
    engine::Color m_DotLineColor = engine::Color::White;
    bool m_IsPlaying = false;
    bool m_IsAnimating = false;
    std::vector<LevelData::ToppingBlock> m_Toppings;
    int m_CurrentIndex = 0;
    std::vector<engine::Ref<IToppingObject>> m_CurrentObjects;
    engine::Ref<PathLine> m_CurrentLine;
    engine::Ref<ToppingSpot> m_CurrentSpot;
    float m_LineElapsed = 0.0f;
    float m_LineDistance = 0.0f;
    float m_PopTime = 0.0f;
    std::vector<engine::Ref<Obstacle>> m_Obstacles;
    float m_Score = 1.0f;
    // The attempt in progress counts: from the dispenser's arrival until the line ends or the drop has
    // landed. Pieces released outside it (the last one of a finished line) never count.
    bool m_IsCounting = false;
    // A drop block's piece has been released and the block waits for it to land.
    bool m_IsWaitingForDrop = false;

    engine::RoutineHandle m_Move;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
