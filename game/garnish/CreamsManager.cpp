// CreamsManager: entering and leaving the step, preparing each block, the bag's arrival and departure,
// and the obstacle penalty. The held frames (line and dollop loops) are in CreamsManager_Loops.cpp.
#include "game/garnish/CreamsManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/HapticService.h"
#include "engine/render/Material.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RuntimeLevel.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/Cream.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/MainCamera.h"

#include <glm/geometric.hpp>

namespace crepe {

// Runs the creams step as a chain of blocks. The CREAMS phase starts it; NextStep prepares the
// current block and sends in a bag, whose arrival switches play on. FinishBlock switches play off
// and sends the bag away, after which the next block is prepared or the score is reported.
// Touching an obstacle cuts the chain and prepares the same block afresh. The step index picks the
// block, while the running and playing flags decide whether phase changes and touches still count.
ENGINE_COMPONENT(CreamsManager);

void CreamsManager::Reflect(engine::FieldTable<CreamsManager>& _Table) {
    _Table.Field("m_CreamHeight", &CreamsManager::m_CreamHeight)
        .Field("m_PathHeight", &CreamsManager::m_PathHeight)
        .Field("m_CreamSpeed", &CreamsManager::m_CreamSpeed)
        .Field("m_CreamPrefab", &CreamsManager::m_CreamPrefab)
        .Field("m_EmitterHeight", &CreamsManager::m_EmitterHeight)
        .Field("m_EmitterDuration", &CreamsManager::m_EmitterDuration)
        .Field("m_EmitterStartCurve", &CreamsManager::m_EmitterStartCurve)
        .Field("m_EmitterEndCurve", &CreamsManager::m_EmitterEndCurve)
        .Field("m_ObstaclePenalty", &CreamsManager::m_ObstaclePenalty);
}

namespace {

const engine::Quaternion c_Identity(1.0f, 0.0f, 0.0f, 0.0f);
// Fixed steps add up a hair short of a whole second: a motion of N steps ends after exactly N frames.
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);

// One frame of a timed motion; a zero or negative duration ends the motion at once.
float Advance(float _T, float _Duration) {
    // The result may pass 1: a 0.5 second motion at 0.2 second frames goes 0.4, 0.8, 1.2. The
    // callers therefore set the exact end position after their loops.
    return _Duration > 0.0f ? _T + engine::Time::GetDeltaTime() / _Duration : 1.0f;
}

} // namespace

void CreamsManager::Awake() {
    // Any of these may be absent from a scene, so the other methods test each one before use.
    m_GameManager.Reset(GameManager::Instance());
    m_SaveManager.Reset(SaveManager::Instance());
    m_SoundManager.Reset(SoundManager::Instance());
    m_ServiceContainer.Reset(ServiceContainer::Instance());
    m_MainCamera.Reset(MainCamera::Instance());
    m_StepIndex = 0;
    // The handler captures this, so the subscription must be released in OnDestroy, before the
    // object goes away.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void CreamsManager::OnDestroy() {
    m_PhaseSubscription.Reset();
    m_EmitterSubscription.Reset();
}

void CreamsManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    // A step that ended normally has already cleared its running flag, so the phase change that
    // follows it does not tear anything down.
    if (_NewPhase == GamePhase::CREAMS) {
        StartStep();
    } else if (m_IsStepRunning) {
        StopStep();
    }
}

void CreamsManager::StartStep() {
    // Starts at full marks; each obstacle touched on a line takes the penalty off.
    m_Score = 1.0f;
    m_CurrentLevel = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    // Entering the step a second time in one scene starts from its first block again rather than
    // reading past the list.
    m_StepIndex = 0;
    m_IsStepRunning = true;
    if (CurrentBlock() == nullptr) {
        engine::Log::Error("CreamsManager: the level has no cream block; the step ends at once");
        // Cleared before OnCreamDone, so that a phase change made during that call does not run
        // StopStep.
        m_IsStepRunning = false;
        if (m_GameManager) {
            m_GameManager->OnCreamDone();
        }
        return;
    }
    NextStep();
}

void CreamsManager::StopStep() {
    // Left before its end (a development key): nothing of the step may reach the next phases.
    m_IsStepRunning = false;
    m_IsPlaying = false;
    // A pending EmitterStart would otherwise switch play back on, and a pending EmitterEnd would
    // move on to the next block.
    StopAllRoutines();
    StopInput();
    DestroyEmitter();
}

const LevelData::CreamBlock* CreamsManager::CurrentBlock() const {
    // Null stands both for no level and for an index past the last block, which is how the end of
    // the step is found: with two blocks, index 2 gives null.
    if (m_CurrentLevel == nullptr || m_StepIndex < 0 ||
        m_StepIndex >= static_cast<int>(m_CurrentLevel->m_Creams.size())) {
        return nullptr;
    }
    return &m_CurrentLevel->m_Creams[static_cast<std::size_t>(m_StepIndex)];
}

engine::Transform* CreamsManager::PlateTransform() const {
    return m_ServiceContainer ? m_ServiceContainer->GetPlate() : nullptr;
}

bool CreamsManager::ObstaclesEnabled() const {
    // The comparison is strict, so the level equal to c_ObstacleMinLevel still has no obstacles.
    // Without a save manager there are none either.
    return m_SaveManager && m_SaveManager->GetLevel() > c_ObstacleMinLevel;
}

void CreamsManager::NextStep() {
    const LevelData::CreamBlock* block = CurrentBlock();
    if (block == nullptr) {
        return;
    }
    // Kept beyond this call because OnObstacleTouched needs it to know what to clear away.
    m_CreamType = block->m_CreamType;
    if (m_CreamType == LevelData::CreamType::OBJECT_SCALE) {
        PrepareObject(*block);
    } else {
        PrepareLine(*block);
    }
    // Comes last because the bag flies to m_Position, which both prepare methods set.
    CreateEmitter(*block);
}

void CreamsManager::PrepareObject(const LevelData::CreamBlock& _Block) {
    CreamObject* dollop = engine::Instantiate(_Block.m_CreamObject, PlateTransform());
    m_CurrentObject.Reset(dollop);
    if (dollop == nullptr) {
        engine::Log::Error("CreamsManager: cream block ", m_StepIndex, " has no dollop to grow");
        // The block carries on without a dollop, so the bag still needs a place to go.
        m_Position = PlateTransform() ? PlateTransform()->GetPosition() : engine::Vector3(0.0f);
        return;
    }
    dollop->GetTransform()->SetLocalPosition(engine::c_Up * m_CreamHeight);
    // The height is set in the plate's space but the rotation in world space, so the dollop starts
    // unrotated even on a turned plate.
    dollop->GetTransform()->SetRotation(c_Identity);
    if (_Block.m_OverrideColors) {
        dollop->SetColors(_Block.m_Albedo, _Block.m_Emissive);
    }
    // Read after placing the dollop, since this is a world position.
    m_Position = dollop->GetPosition();
}

void CreamsManager::PrepareLine(const LevelData::CreamBlock& _Block) {
    engine::Transform* plate = PlateTransform();
    PathLine* line = engine::Instantiate(_Block.m_CreamLine, plate);
    m_CurrentLine.Reset(line);
    const engine::Vector3 origin = plate ? plate->GetPosition() : engine::Vector3(0.0f);
    if (line == nullptr) {
        engine::Log::Error("CreamsManager: cream block ", m_StepIndex, " has no guide path");
        m_PathLength = 0.0f;
        m_Position = origin;
    } else {
        line->GetTransform()->SetPositionAndRotation(origin + engine::c_Up * m_PathHeight, c_Identity);
        line->CreateLine(m_CurrentLevel->m_DotLineColor);
        m_PathLength = line->GetPathLength();
        m_Position = line->GetPosition(0.0f);
    }
    // A block can be prepared again after a touch, so the distances of the earlier attempt must
    // not carry over.
    m_ElapsedDistance = 0.0f;
    m_LastElapsedDistance = 0.0f;

    Cream* cream = engine::Instantiate(m_CreamPrefab, plate);
    m_CurrentCream.Reset(cream);
    if (cream != nullptr) {
        cream->GetTransform()->SetLocalPosition(engine::c_Up * m_CreamHeight);
        cream->GetTransform()->SetLocalRotation(c_Identity);
    }
    CreateObstacles(_Block);
    // The new cream has not had its Init call yet, and the flag must say so on a repeated attempt
    // too.
    m_IsCreamInitialized = false;
}

void CreamsManager::CreateObstacles(const LevelData::CreamBlock& _Block) {
    if (_Block.m_Obstacles.empty()) {
        return;
    }
    m_Obstacles.clear();
    m_ObstacleDistances.clear();
    m_ObstacleIndex = 0;
    const PathLine* line = m_CurrentLine.Get();
    // Tested after the lists are cleared, so a level without obstacles leaves them empty rather
    // than stale.
    if (!ObstaclesEnabled() || line == nullptr) {
        return;
    }
    for (const LevelData::ObstacleData& entry : _Block.m_Obstacles) {
        Obstacle* obstacle = engine::Instantiate(entry.m_ObstaclePrefab, PlateTransform());
        if (obstacle == nullptr) {
            continue;
        }
        // An entry at 0.25 on a path 4 long stands at distance 1.
        const float d = entry.m_PathPercent * m_PathLength;
        obstacle->GetTransform()->SetPosition(line->GetPosition(d));
        obstacle->Init(entry, glm::cross(line->GetDirection(d), engine::c_Up));
        m_Obstacles.emplace_back(obstacle);
        // Grows in step with m_Obstacles; an entry that could not be created is left out of both.
        m_ObstacleDistances.push_back(d);
    }
}

void CreamsManager::CreateEmitter(const LevelData::CreamBlock& _Block) {
    // The emitter height is a world height here, whereas EmitterEnd adds it to the bag's position.
    // With 1.5 and a path starting at height 0.1, the bag comes down from 1.5 and leaves towards
    // 1.6.
    const engine::Vector3 start(m_Position.x, m_EmitterHeight, m_Position.z);
    CreamEmitter* bag = nullptr;
    if (_Block.m_CreamData) {
        bag = engine::Instantiate(_Block.m_CreamData->m_CreamEmitter, start, c_Identity);
    }
    m_Emitter.Reset(bag);
    m_EmitterSubscription.Reset();
    if (bag != nullptr) {
        const std::shared_ptr<engine::Material>& material = _Block.m_CreamData->m_Material;
        // An override wins, then the cream material's own colour, then white when there is no
        // material.
        bag->SetColor(_Block.m_OverrideColors ? _Block.m_Albedo
                                              : (material ? material->GetColor() : engine::Color::White));
        m_EmitterSubscription = bag->onObstacleTouched.Subscribe([this] { OnObstacleTouched(); });
    } else {
        engine::Log::Error("CreamsManager: cream block ", m_StepIndex, " has no piping bag");
    }
    // Started even without a bag, so that the block still reaches the playing state after the
    // usual time.
    StartRoutine(EmitterStart(start, m_Position));
}

// Both points are taken by value because the routine outlives the caller's local start position.
engine::Routine CreamsManager::EmitterStart(engine::Vector3 _From, engine::Vector3 _To) {
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        // Tested after the wait, so the last pose of the motion stays for a frame before the bag
        // is set to its exact goal.
        if (t >= c_Done) {
            break;
        }
        t = Advance(t, m_EmitterDuration);
        // Fetched anew each frame, because the bag may have been destroyed during the wait.
        if (CreamEmitter* bag = m_Emitter.Get()) {
            bag->GetTransform()->SetPosition(
                engine::Mathf::Lerp(_From, _To, m_EmitterStartCurve.Evaluate(t)));
        }
    }
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->GetTransform()->SetPosition(_To);
    }
    co_await engine::WaitSeconds{c_EmitterPause};
    OnEmitterArrived();
}

void CreamsManager::OnEmitterArrived() {
    // From here on touches are acted upon; OnObstacleTouched ignores them while this is false.
    m_IsPlaying = true;
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->Play();
    }
}

engine::Routine CreamsManager::EmitterEnd() {
    CreamEmitter* leaving = m_Emitter.Get();
    // Without a bag the motion runs on from the block's position, which keeps the timing and still
    // ends the block.
    const engine::Vector3 from = leaving ? leaving->GetTransform()->GetPosition() : m_Position;
    const engine::Vector3 to = from + engine::c_Up * m_EmitterHeight;
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        if (t >= c_Done) {
            break;
        }
        t = Advance(t, m_EmitterDuration);
        if (CreamEmitter* bag = m_Emitter.Get()) {
            bag->GetTransform()->SetPosition(engine::Mathf::Lerp(from, to, m_EmitterEndCurve.Evaluate(t)));
        }
    }
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->GetTransform()->SetPosition(to);
    }
    DestroyEmitter();
    co_await engine::WaitSeconds{c_EmitterPause};
    OnEndStepEnded();
}

// Call it once per block: each call starts its own EmitterEnd, and each of those advances the step
// index.
void CreamsManager::FinishBlock() {
    m_IsPlaying = false;
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->Stop();
    }
    StopInput();
    StartRoutine(EmitterEnd());
}

void CreamsManager::OnEndStepEnded() {
    // The obstacles go with their block, while the finished cream or dollop stays on the plate.
    DestroyObstacles();
    ++m_StepIndex;
    if (CurrentBlock() != nullptr) {
        NextStep();
        return;
    }
    // Cleared before the game manager is told, for the same reason as in StartStep; the rating
    // goes in ahead of the done call.
    m_IsStepRunning = false;
    if (m_GameManager) {
        m_GameManager->SetCreamRating(true, m_Score);
        m_GameManager->OnCreamDone();
    }
}

void CreamsManager::OnObstacleTouched() {
    if (!m_IsStepRunning || !m_IsPlaying) {
        return; // only a bag at work can touch
    }
    // Play ends before anything is destroyed, so a further touch in the meantime is ignored and
    // costs nothing.
    m_IsPlaying = false;
    StopInput();
    DestroyEmitter();
    if (m_CreamType == LevelData::CreamType::LINE) {
        // With a penalty of 0.4 the score goes 1, 0.6, 0.2 and then stays at 0. A dollop block
        // costs no score.
        m_Score = engine::Mathf::Clamp01(m_Score - m_ObstaclePenalty);
        if (m_MainCamera) {
            m_MainCamera->Shake();
        }
        if (m_GameManager) {
            m_GameManager->DoHaptic(engine::HapticKind::HeavyImpact);
        }
        DestroyObstacles();
        if (PathLine* line = m_CurrentLine.Get()) {
            Destroy(line->GetGameObject());
        }
        if (Cream* cream = m_CurrentCream.Get()) {
            Destroy(cream->GetGameObject());
        }
    } else if (CreamObject* dollop = m_CurrentObject.Get()) {
        // The dollop grows again from nothing: a second one over the first would never finish alike.
        Destroy(dollop->GetGameObject());
    }
    // The step index is unchanged, so this builds the same block again with a new bag, which has
    // to fly in before play resumes.
    NextStep();
}

void CreamsManager::StartInput() {
    m_IsInputing = true;
    if (m_SoundManager) {
        m_SoundManager->PlayOneShot(c_SqueezeSound);
        m_SoundManager->PlayLoop(c_LoopSound, c_LoopDelay);
    }
}

void CreamsManager::StopInput() {
    // StopStep, FinishBlock and OnObstacleTouched call this whether or not input is held; the
    // early return leaves the sound loop alone when it is not.
    if (!m_IsInputing) {
        return;
    }
    m_IsInputing = false;
    if (m_SoundManager) {
        m_SoundManager->StopLoop();
    }
}

void CreamsManager::DestroyObstacles() {
    // Retired obstacles may have shrunk and destroyed themselves already.
    for (const engine::Ref<Obstacle>& obstacle : m_Obstacles) {
        if (Obstacle* alive = obstacle.Get()) {
            Destroy(alive->GetGameObject());
        }
    }
    m_Obstacles.clear();
    m_ObstacleDistances.clear();
    // The index points into the lists just emptied, so it goes back to the start with them.
    m_ObstacleIndex = 0;
}

void CreamsManager::DestroyEmitter() {
    // Dropped first, so that nothing the outgoing bag raises can reach this step.
    m_EmitterSubscription.Reset();
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->Stop();
        Destroy(bag->GetGameObject());
    }
    // Later Get calls then see no bag, whenever the destruction itself takes effect.
    m_Emitter.Reset(nullptr);
}

} // namespace crepe
