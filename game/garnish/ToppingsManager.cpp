// ToppingsManager: the phase, the blocks one after the other, the dispenser's moves, obstacle hits and
// the rating. The per-frame loops of lines and drops are in ToppingsManager_Loops.cpp.
#include "game/garnish/ToppingsManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RuntimeLevel.h"
#include "game/flow/SaveManager.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SoundManager.h"
#include "game/garnish/ToppingEmitter.h"
#include "game/garnish/ToppingSpot.h"
#include "game/garnish/ToppingsView.h"
#include "game/pouring/MainCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace crepe {

ENGINE_COMPONENT(ToppingsManager);

namespace {
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);
constexpr char c_LandingSound[] = "SimplePlop";
} // namespace

void ToppingsManager::Reflect(engine::FieldTable<ToppingsManager>& _Table) {
    _Table.Field("m_EmitterHeight", &ToppingsManager::m_EmitterHeight)
        .Field("m_EmitterDuration", &ToppingsManager::m_EmitterDuration)
        .Field("m_EmitterStartCurve", &ToppingsManager::m_EmitterStartCurve)
        .Field("m_PathHeight", &ToppingsManager::m_PathHeight)
        .Field("m_ObstacleHeight", &ToppingsManager::m_ObstacleHeight)
        .Field("m_ObstaclePenalty", &ToppingsManager::m_ObstaclePenalty);
}

void ToppingsManager::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_ToppingsView.Reset(ToppingsView::Instance());
    m_ToppingEmitter.Reset(ToppingEmitter::Instance());
    m_SaveManager.Reset(SaveManager::Instance());
    m_ServiceContainer.Reset(ServiceContainer::Instance());
    m_MainCamera.Reset(MainCamera::Instance());
    // The handler captures this, so OnDestroy has to drop the subscription before the manager is
    // gone.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void ToppingsManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

void ToppingsManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::TOPPINGS) {
        StartToppings();
    }
}

// Loads the level's blocks, fills the recipe strip and starts the first block. Without a level it
// leaves everything as it was and reports nothing to the game manager.
void ToppingsManager::StartToppings() {
    GameManager* game = m_GameManager.Get();
    m_CurrentLevel = game != nullptr ? game->GetLevel() : nullptr;
    if (m_CurrentLevel == nullptr) {
        engine::Log::Error("The toppings step started without a level");
        return;
    }
    // A copy of the level's list. CurrentBlock hands out pointers into it, and these hold until
    // the next StartToppings replaces the list.
    m_Toppings = m_CurrentLevel->m_Toppings;
    m_DotLineColor = m_CurrentLevel->m_DotLineColor;
    if (ToppingsView* view = m_ToppingsView.Get()) {
        // A block without an icon is registered too: the view is later addressed by block index,
        // so entries and blocks must stay in step.
        for (const LevelData::ToppingBlock& block : m_Toppings) {
            view->RegisterToppingView(block.m_ToppingData ? block.m_ToppingData->m_ToppingIcon : nullptr);
        }
    }
    m_CurrentIndex = 0;
    m_Score = 1.0f;
    if (m_Toppings.empty()) {
        // Nothing to garnish: the level goes on rather than waiting for ever.
        engine::Log::Error("Level '",
                           m_CurrentLevel->m_LevelData ? m_CurrentLevel->m_LevelData->GetName() : "",
                           "' entered the toppings step without topping blocks");
        // game cannot be null here, since a null one would have left m_CurrentLevel null and
        // returned above. No rating is sent on this path.
        game->OnToppingDone();
        return;
    }
    SelectTopping(0);
}

// Null outside the list, which is the normal state once the last block is done: with three blocks
// the index then stands at 3.
const LevelData::ToppingBlock* ToppingsManager::CurrentBlock() const {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(m_Toppings.size())) {
        return nullptr;
    }
    return &m_Toppings[static_cast<std::size_t>(m_CurrentIndex)];
}

// With no save manager the answer is no, so the blocks are played without obstacles. A saved level
// of 2 gives none, 3 gives them.
bool ToppingsManager::ObstaclesAllowed() const {
    const SaveManager* save = m_SaveManager.Get();
    return save != nullptr && save->GetLevel() >= c_FirstObstacleLevel;
}

// Entered for the first block, for the next one from NextStep, and for the same one from
// OnObstacleHit. It leaves m_IsPlaying alone: the callers come with it false, and Arrive raises it
// once the dispenser is in place.
void ToppingsManager::SelectTopping(int _Index) {
    m_IsAnimating = false;
    m_IsCounting = false;
    m_IsWaitingForDrop = false;
    m_CurrentIndex = _Index;
    const LevelData::ToppingBlock* block = CurrentBlock();
    if (ToppingEmitter* emitter = m_ToppingEmitter.Get()) {
        emitter->Clear();
    }
    if (block == nullptr) {
        return;
    }
    // This only empties the list. The obstacles of the attempt before were already destroyed by
    // DestroyObstacles, in NextStep or OnObstacleHit.
    m_Obstacles.clear();
    if (block->m_ToppingType == LevelData::ToppingType::OBJECT_DROP) {
        SelectSpot(*block);
    } else {
        SelectLine(*block);
    }
}

void ToppingsManager::SelectSpot(const LevelData::ToppingBlock& _Block) {
    engine::Transform* plate = m_ServiceContainer ? m_ServiceContainer->GetTransform() : nullptr;
    ToppingSpot* spot = engine::Instantiate(_Block.m_ToppingSpot, plate);
    m_CurrentSpot.Reset(spot);
    if (spot == nullptr) {
        // The skipped block still gets its check through NextStep. If the next block lacks its
        // spot or path too, the calls nest, but the index grows each time, so the chain ends at
        // the last block.
        engine::Log::Error("A drop block has no spot to drop onto; it is skipped");
        NextStep();
        return;
    }
    // The spot goes to the plate's origin before its position is read, because the dispenser and
    // the obstacles are placed from that position.
    spot->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
    const engine::Vector3 target = spot->GetPosition();
    if (ObstaclesAllowed()) {
        for (const ObstacleData& entry : _Block.m_Obstacles) {
            Obstacle* obstacle = engine::Instantiate(entry.m_ObstaclePrefab, plate);
            if (obstacle == nullptr) {
                continue;
            }
            obstacle->GetTransform()->SetPosition(target + engine::c_Up * m_ObstacleHeight);
            // A drop has no path to take a direction from, so its obstacles get the fixed world
            // right; SelectLine passes a direction across the path instead.
            obstacle->Init(entry, engine::c_Right);
            m_Obstacles.emplace_back(obstacle);
        }
    }
    // Only one routine may move the dispenser at a time, so the earlier one is stopped before
    // Arrive takes over.
    m_Move.Stop();
    m_Move = StartRoutine(Arrive(target));
    if (ToppingsView* view = m_ToppingsView.Get()) {
        view->SelectTopping(m_CurrentIndex);
    }
}

void ToppingsManager::SelectLine(const LevelData::ToppingBlock& _Block) {
    engine::Transform* plate = m_ServiceContainer ? m_ServiceContainer->GetTransform() : nullptr;
    PathLine* line = engine::Instantiate(_Block.m_ToppingLine, plate);
    m_CurrentLine.Reset(line);
    if (line == nullptr) {
        engine::Log::Error("A line block has no path to follow; it is skipped");
        NextStep();
        return;
    }
    const engine::Vector3 origin = plate != nullptr ? plate->GetPosition() : engine::Vector3(0.0f);
    // The height is added to the plate's position, or to the world origin without a plate. The
    // identity rotation is set in world terms, so the plate's own turn at this moment does not
    // turn the path.
    line->GetTransform()->SetPositionAndRotation(origin + engine::c_Up * m_PathHeight,
                                                 engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    line->CreateLine(m_DotLineColor);
    if (ObstaclesAllowed()) {
        for (const ObstacleData& entry : _Block.m_Obstacles) {
            Obstacle* obstacle = engine::Instantiate(entry.m_ObstaclePrefab, plate);
            if (obstacle == nullptr) {
                continue;
            }
            // m_PathPercent acts as a fraction, not as 0 to 100: 0.5 on a path 8 units long puts
            // the obstacle at distance 4.
            const float distance = entry.m_PathPercent * line->GetPathLength();
            obstacle->GetTransform()->SetPosition(line->GetPosition(distance) +
                                                  engine::c_Up * m_ObstacleHeight);
            // The cross product with up gives a horizontal direction at right angles to the path:
            // where the path runs along +z, the result is -x.
            obstacle->Init(entry, glm::cross(line->GetDirection(distance), engine::c_Up));
            m_Obstacles.emplace_back(obstacle);
        }
    }
    // Progress starts from zero here, so a line that starts over is travelled again from its
    // beginning. m_LineDistance keeps the full length; the early end is taken off in LineLoop and
    // EndLine.
    m_LineElapsed = 0.0f;
    m_LineDistance = line->GetPathLength();
    m_Move.Stop();
    m_Move = StartRoutine(Arrive(line->GetPosition(0.0f)));
    if (ToppingsView* view = m_ToppingsView.Get()) {
        view->SelectTopping(m_CurrentIndex);
    }
}

// Lowers the dispenser onto the target from straight above it, then opens the block for play. The
// target is taken by value because the routine lives on over many frames, while SelectLine passes
// a temporary.
engine::Routine ToppingsManager::Arrive(engine::Vector3 _Target) {
    ToppingEmitter* emitter = m_ToppingEmitter.Get();
    if (emitter == nullptr) {
        co_return;
    }
    const LevelData::ToppingBlock* block = CurrentBlock();
    const engine::Vector3 start(_Target.x, m_EmitterHeight, _Target.z);
    emitter->Init(block != nullptr ? block->m_ToppingData : nullptr);
    float t = 0.0f;
    while (t < c_Done) {
        t = engine::Time::Advance(t, m_EmitterDuration);
        emitter->GetTransform()->SetPosition(
            engine::Mathf::Lerp(start, _Target, m_EmitterStartCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    // Sets the exact target, whatever value the authored curve ends on.
    emitter->GetTransform()->SetPosition(_Target);
    // The two flags open different things: m_IsPlaying lets Update read the player's input,
    // m_IsCounting lets released pieces and obstacle hits count. Until both are set, holding or
    // tapping during the descent does nothing.
    m_IsPlaying = true;
    m_IsCounting = true;
    emitter->Play();
}

// Raises the dispenser straight up after a finished line and then moves on to the next block. Drop
// blocks do not come through here: OnGroundHit calls NextStep directly.
engine::Routine ToppingsManager::Depart() {
    ToppingEmitter* emitter = m_ToppingEmitter.Get();
    if (emitter == nullptr) {
        NextStep();
        co_return;
    }
    const engine::Vector3 start = emitter->GetTransform()->GetPosition();
    const engine::Vector3 end(start.x, m_EmitterHeight, start.z);
    emitter->Stop();
    float t = 0.0f;
    while (t < c_Done) {
        t = engine::Time::Advance(t, m_EmitterDuration);
        emitter->GetTransform()->SetPosition(
            engine::Mathf::Lerp(start, end, m_EmitterStartCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    emitter->GetTransform()->SetPosition(end);
    emitter->Clear();
    // Must stay the last statement: NextStep can reach SelectSpot or SelectLine, which stop
    // m_Move, and that is the handle of this very routine.
    NextStep();
}

// Closes the current block and opens the next, or ends the step after the last. The check is set
// before the index moves on, since OnToppingDone marks the entry at m_CurrentIndex.
void ToppingsManager::NextStep() {
    // A finished block's recipe entry shows its check.
    OnToppingDone();
    m_IsCounting = false;
    m_IsWaitingForDrop = false;
    // Comes before the list is cleared, because it reaches the pieces through that list; a piece
    // still falling would otherwise stay active and could report a hit in the next block.
    SetObjectsActive(false);
    m_CurrentObjects.clear(); // the pieces and decals stay on the plate
    DestroyObstacles();
    ++m_CurrentIndex;
    if (m_CurrentIndex < static_cast<int>(m_Toppings.size())) {
        SelectTopping(m_CurrentIndex);
        return;
    }
    if (GameManager* game = m_GameManager.Get()) {
        // The rating is handed over first, so the game manager already has it when it is told that
        // the step is over.
        game->SetToppingRating(true, m_Score);
        game->OnToppingDone();
    }
}

void ToppingsManager::OnToppingDone() {
    if (ToppingsView* view = m_ToppingsView.Get()) {
        view->SetToppingDone(m_CurrentIndex);
    }
}

void ToppingsManager::OnGroundHit() {
    if (!m_IsWaitingForDrop) {
        return;
    }
    // Cleared at once, so a second report for the same drop returns at the check above and cannot
    // skip a block.
    m_IsWaitingForDrop = false;
    m_IsCounting = false;
    SetObjectsActive(false);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayOneShot(c_LandingSound);
    }
    NextStep();
}

// Ends the attempt, takes the penalty, wipes what was dropped and sets up the same block again.
// The flags fall before anything else, so a second piece hitting in the same attempt returns at
// the check and costs nothing more.
void ToppingsManager::OnObstacleHit() {
    if (!m_IsCounting) {
        return; // the attempt is already over: nothing more counts
    }
    m_IsPlaying = false;
    m_IsCounting = false;
    m_IsWaitingForDrop = false;
    // With the default penalty of 0.2, two hits bring a full score from 1.0 to 0.6; the clamp
    // stops it at 0 however many follow. The score carries over from block to block.
    m_Score = std::clamp(m_Score - m_ObstaclePenalty, 0.0f, 1.0f);
    // The list is moved out before the loop, so a piece that unregisters while it is being
    // destroyed does not change the vector being walked. The clear after it puts the moved-from
    // member into a known empty state.
    const std::vector<engine::Ref<IToppingObject>> objects = std::move(m_CurrentObjects);
    m_CurrentObjects.clear();
    for (const engine::Ref<IToppingObject>& object : objects) {
        if (IToppingObject* live = object.Get()) {
            // Silenced before it is destroyed, so that it reports no further contact on its way
            // out.
            live->SetActive(false);
            live->SelfDestroy();
        }
    }
    if (ToppingEmitter* emitter = m_ToppingEmitter.Get()) {
        emitter->Clear();
    }
    if (MainCamera* camera = m_MainCamera.Get()) {
        camera->Shake();
    }
    if (GameManager* game = m_GameManager.Get()) {
        game->DoHaptic(engine::HapticKind::HeavyImpact);
    }
    DestroyObstacles();
    // A line's path is removed because SelectLine creates a new one. A drop's spot stays on the
    // plate, and SelectSpot adds another whose marker shows again.
    const LevelData::ToppingBlock* block = CurrentBlock();
    if (block != nullptr && block->m_ToppingType == LevelData::ToppingType::LINE) {
        DestroyLine();
    }
    SelectTopping(m_CurrentIndex);
}

void ToppingsManager::RegisterObject(IToppingObject* _Object) {
    if (_Object == nullptr) {
        return;
    }
    // Pieces released once the attempt is over (the last one of a finished line) never count.
    _Object->SetActive(m_IsCounting);
    m_CurrentObjects.emplace_back(_Object);
}

// Also sweeps out entries whose object has already gone, so the list does not fill up with dead
// references.
void ToppingsManager::UnregisterObject(IToppingObject* _Object) {
    std::erase_if(m_CurrentObjects, [_Object](const engine::Ref<IToppingObject>& _Entry) {
        return _Entry.Get() == _Object || !_Entry;
    });
}

// Being in the list is the whole test: NextStep and OnObstacleHit empty it, so pieces from a
// finished or wiped attempt are no longer found.
bool ToppingsManager::IsCurrent(const IToppingObject* _Object) const {
    return std::any_of(
        m_CurrentObjects.begin(), m_CurrentObjects.end(),
        [_Object](const engine::Ref<IToppingObject>& _Entry) { return _Entry.Get() == _Object; });
}

// Builds a new list of the objects alive at this moment. The pointers own nothing, so they should
// not be kept beyond immediate use.
std::vector<IToppingObject*> ToppingsManager::GetCurrentObjects() const {
    std::vector<IToppingObject*> live;
    for (const engine::Ref<IToppingObject>& object : m_CurrentObjects) {
        if (IToppingObject* found = object.Get()) {
            live.push_back(found);
        }
    }
    return live;
}

void ToppingsManager::SetObjectsActive(bool _Active) {
    for (const engine::Ref<IToppingObject>& object : m_CurrentObjects) {
        if (IToppingObject* live = object.Get()) {
            live->SetActive(_Active);
        }
    }
}

void ToppingsManager::DestroyObstacles() {
    for (const engine::Ref<Obstacle>& obstacle : m_Obstacles) {
        if (Obstacle* live = obstacle.Get()) {
            Destroy(live->GetGameObject());
        }
    }
    m_Obstacles.clear();
}

void ToppingsManager::DestroyLine() {
    if (PathLine* line = m_CurrentLine.Get()) {
        Destroy(line->GetGameObject());
    }
    // With the reference reset, LineLoop finds no line and returns until SelectLine has made the
    // next one.
    m_CurrentLine.Reset();
}

} // namespace crepe
