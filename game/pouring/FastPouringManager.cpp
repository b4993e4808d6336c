// FastPouringManager: entering the step, the ladle's and the pitcher's sequences, the circles and the
// end of the step.
#include "game/pouring/FastPouringManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TabletDisplay.h"
#include "game/pouring/MainCamera.h"
#include "game/surface/CookingContainer.h"

namespace crepe {

void FastPouringManager::Reflect(engine::FieldTable<FastPouringManager>& _Table) {
    _Table.Field("m_PouringDrop", &FastPouringManager::m_PouringDrop)
        .Field("m_Emitter", &FastPouringManager::m_Emitter)
        .Field("m_RoundMesh", &FastPouringManager::m_RoundMesh)
        .Field("m_DropZOffset", &FastPouringManager::m_DropZOffset)
        .Field("m_DropHeightRange", &FastPouringManager::m_DropHeightRange)
        .Field("m_EmitterHeight", &FastPouringManager::m_EmitterHeight)
        .Field("m_Duration", &FastPouringManager::m_Duration)
        .Field("m_StartCurve", &FastPouringManager::m_StartCurve)
        .Field("m_EndCurve", &FastPouringManager::m_EndCurve);
}

ENGINE_COMPONENT(FastPouringManager);

namespace {
const engine::Quaternion c_NoRotation(1.0f, 0.0f, 0.0f, 0.0f);
} // namespace

// LimitCenter is created here as a bare object; StartStep and PlayCoroutine read its position to
// place the crepe and the ladle.
void FastPouringManager::Awake() {
    m_MainCamera.Reset(MainCamera::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_GameManager.Reset(GameManager::Instance());
    m_LimitCenter.Reset(engine::GameObject::Create("LimitCenter")->GetTransform());
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void FastPouringManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

// Asking for FAST_POURING again restarts the step. A change to another phase stops it only if it
// is still running, which is no longer so after StopCoroutine has finished.
void FastPouringManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::FAST_POURING) {
        StartStep();
    } else if (m_IsStepRunning) {
        StopStep();
    }
}

// Gives null when there is no level data or the index is outside the list. A negative index turns
// into a huge unsigned number in the cast and fails the same bound test. The pointer refers into
// the level's own list and is not owned here.
const LevelData::Variant* FastPouringManager::Variant() const {
    if (m_CurrentLevelData == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(m_CurrentLevel->m_VariantIndex);
    return index < m_CurrentLevelData->m_Variants.size() ? &m_CurrentLevelData->m_Variants[index] : nullptr;
}

// Uses the variant's first colour. Falling back to white keeps the step playable when the level
// data has none.
engine::Color FastPouringManager::BatterColor() const {
    const LevelData::Variant* variant = Variant();
    if (variant == nullptr || variant->m_Colors.empty()) {
        engine::Log::Error("FastPouringManager: the level's variant has no batter colour; white is poured");
        return engine::Color::White;
    }
    return variant->m_Colors.front();
}

// Clears what an earlier run left, puts a new crepe in the pan and starts the ladle's sequence.
// The level must be read before BatterColor and Variant are called, since both depend on
// m_CurrentLevelData.
void FastPouringManager::StartStep() {
    StopStep(); // a step asked for again starts afresh
    m_CurrentLevel = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    m_CurrentLevelData = m_CurrentLevel != nullptr ? m_CurrentLevel->m_LevelData.get() : nullptr;
    m_IsStepRunning = true;
    // Circles do not count yet; RemoveDropCoroutine sets this once the pitcher is gone.
    m_IsPlaying = false;
    m_IsInputing = false;
    m_Angle = 0.0f;
    m_LerpedAngle = 0.0f;
    const engine::Color color = BatterColor();
    const engine::Vector3 centre = m_LimitCenter->GetPosition();
    // The tablet shows the crepe to make, as in the other pouring step.
    if (const LevelData::Variant* variant = Variant(); variant != nullptr) {
        if (TabletDisplay* tablet = TabletDisplay::Instance()) {
            tablet->SetSprite(variant->m_PouringIcon, true);
        }
    }
    if (!m_RoundMesh.IsValid()) {
        engine::Log::Error("FastPouringManager: no round crepe template (m_RoundMesh); the step cannot run");
        return;
    }
    // The crepe is made before the ladle and registered with the pan. StopStep does not destroy
    // it, so it outlasts the step.
    m_RoundMeshInstance.Reset(engine::Instantiate(m_RoundMesh, centre, c_NoRotation));
    if (RoundMesh* round = m_RoundMeshInstance.Get()) {
        round->Play(color);
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            pan->RegisterCrepeMesh(round);
        }
    }
    StartRoutine(PlayCoroutine());
}

void FastPouringManager::StopStep() {
    // Left before its end (a development key): the ladle and the pitcher go, the crepe stays in the pan.
    m_IsStepRunning = false;
    m_IsPlaying = false;
    m_IsInputing = false;
    // Stops the sequences before their ladle and pitcher are destroyed, so none of them goes on to
    // the next stage.
    StopAllRoutines();
    if (FastPouringEmitter* ladle = m_EmitterInstance.Get()) {
        engine::Object::Destroy(ladle->GetGameObject());
    }
    if (PouringDrop* pitcher = m_PouringDropInstance.Get()) {
        engine::Object::Destroy(pitcher->GetGameObject());
    }
    m_EmitterInstance.Reset(nullptr);
    m_PouringDropInstance.Reset(nullptr);
}

// Only the height varies: x is 0 and z is m_DropZOffset, so the pitcher moves straight up and
// down.
engine::Vector3 FastPouringManager::DropPosition(float _Height) const {
    const engine::Vector3 d = engine::Vector3(0.0f, 0.0f, 1.0f) * m_DropZOffset;
    return {d.x, _Height, d.z};
}

// Slides a transform from _From to _To along a curve. The target is held as a Ref and fetched anew
// each frame, as it may be destroyed during a wait. _Curve is a reference kept across waits, so it
// must outlive the routine; the callers pass members of this manager.
engine::Routine FastPouringManager::Move(engine::Ref<engine::Transform> _Target, engine::Vector3 _From,
                                         engine::Vector3 _To, const engine::AnimationCurve& _Curve) {
    float t = 0.0f;
    while (t < 1.0f) {
        if (engine::Transform* target = _Target.Get()) {
            target->SetPosition(engine::Mathf::Lerp(_From, _To, _Curve.Evaluate(t)));
        }
        co_await engine::NextFrame{};
        t = engine::Time::Advance(t, m_Duration);
    }
    if (engine::Transform* target = _Target.Get()) {
        // Sets the exact end position, whatever the curve gives near 1 and however far the last
        // frame stepped.
        target->SetPosition(_To);
    }
}

// First link of a chain that goes on through callbacks: the ladle comes down, the pitcher comes
// down and plays, OnDropPlayEnded fills the ladle, OnDropStopEnded takes the pitcher away, and
// only then can the player draw circles.
engine::Routine FastPouringManager::PlayCoroutine() {
    const engine::Color color = BatterColor();
    const engine::Vector3 p = m_LimitCenter->GetPosition();
    const engine::Vector3 ladleFrom(p.x, m_EmitterHeight, p.z);
    FastPouringEmitter* ladle =
        m_Emitter.IsValid() ? engine::Instantiate(m_Emitter, ladleFrom, c_NoRotation) : nullptr;
    if (ladle == nullptr) {
        engine::Log::Error("FastPouringManager: no ladle template (m_Emitter); the step cannot run");
        co_return;
    }
    m_EmitterInstance.Reset(ladle);
    ladle->Init(color);
    ladle->SetStartPercent(0.0f);
    // The batter stays hidden while the ladle comes down empty; FillEmitterCoroutine shows it.
    ladle->EnableContent(false);
    // Waiting here keeps the pitcher from being made before the ladle has arrived.
    co_await Move(engine::Ref<engine::Transform>(ladle->GetTransform()), ladleFrom, p, m_StartCurve);

    const engine::Vector3 dropFrom = DropPosition(m_DropHeightRange.y);
    PouringDrop* pitcher =
        m_PouringDrop.IsValid() ? engine::Instantiate(m_PouringDrop, dropFrom, c_NoRotation) : nullptr;
    if (pitcher == nullptr) {
        engine::Log::Error("FastPouringManager: no pitcher template (m_PouringDrop); the ladle stays empty");
        co_return;
    }
    m_PouringDropInstance.Reset(pitcher);
    pitcher->SetColor(color);
    // The height range holds the low position in x and the high one in y, so the pitcher comes
    // down here and RemoveDropCoroutine swaps the two to lift it.
    co_await Move(engine::Ref<engine::Transform>(pitcher->GetTransform()), dropFrom,
                  DropPosition(m_DropHeightRange.x), m_StartCurve);
    pitcher->Play([this] { OnDropPlayEnded(); });
}

void FastPouringManager::OnDropPlayEnded() {
    StartRoutine(FillEmitterCoroutine());
}

// Raises the batter at an even pace, without a curve, and then tells the pitcher to stop.
engine::Routine FastPouringManager::FillEmitterCoroutine() {
    FastPouringEmitter* ladle = m_EmitterInstance.Get();
    if (ladle != nullptr) {
        ladle->EnableContent(true);
        ladle->SetStartPercent(0.0f);
    }
    float t = 0.0f;
    while (t < 1.0f) {
        // The ladle is fetched again after each wait instead of keeping the pointer from above,
        // which could be stale by then.
        if (FastPouringEmitter* filling = m_EmitterInstance.Get()) {
            filling->SetStartPercent(t);
        }
        co_await engine::NextFrame{};
        t = engine::Time::Advance(t, m_Duration);
    }
    if (FastPouringEmitter* full = m_EmitterInstance.Get()) {
        // The loop ends before it draws t at 1, so the full level is set here.
        full->SetStartPercent(1.0f);
    }
    if (PouringDrop* pitcher = m_PouringDropInstance.Get()) {
        pitcher->Stop([this] { OnDropStopEnded(); });
    }
}

void FastPouringManager::OnDropStopEnded() {
    StartRoutine(RemoveDropCoroutine());
}

engine::Routine FastPouringManager::RemoveDropCoroutine() {
    if (PouringDrop* pitcher = m_PouringDropInstance.Get()) {
        co_await Move(engine::Ref<engine::Transform>(pitcher->GetTransform()),
                      DropPosition(m_DropHeightRange.x), DropPosition(m_DropHeightRange.y), m_StartCurve);
    }
    if (PouringDrop* pitcher = m_PouringDropInstance.Get()) {
        engine::Object::Destroy(pitcher->GetGameObject());
    }
    m_PouringDropInstance.Reset(nullptr);
    // Set last, so that presses made while the ladle is filling or the pitcher is leaving do not
    // count.
    m_IsPlaying = true;
}

void FastPouringManager::Update() {
    // Without a game manager input counts as unlocked. While input is locked the smoothing stops
    // too, as it is part of UpdateCircles.
    if (m_IsPlaying && !(m_GameManager && m_GameManager->InputLocked())) {
        UpdateCircles();
    }
}

// Adds up the clockwise turn of the pointer around the point where it was pressed, then lets a
// smoothed angle follow it to drive the ladle and the crepe. Letting go keeps the angle reached,
// and a new press goes on from there around a new centre.
void FastPouringManager::UpdateCircles() {
    using engine::Input;
    const engine::Vector2 pointer = Input::GetMousePosition();
    if (!m_IsInputing) {
        if (Input::GetMouseButtonDown(0)) {
            m_IsInputing = true;
            m_CenterInputPosition = pointer;
            m_LastInputPosition = pointer;
        }
    } else if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        // A release within the press's own frame shows only as "not held": the next press must still
        // make a new centre.
        m_IsInputing = false;
    } else {
        const float a = engine::Mathf::SignedAngle(m_LastInputPosition - m_CenterInputPosition,
                                                   pointer - m_CenterInputPosition);
        // Clockwise turns come out negative: -10 adds 10 to m_Angle, while 15 is cut to 0 and adds
        // nothing.
        m_Angle -= std::min(a, 0.0f); // counter-clockwise turns count for nothing
    }

    // Runs whether or not the button is held, so the ladle catches up after a release. The
    // unclamped result is kept for the end test below, because m_LerpedAngle can never exceed
    // c_FullTurn.
    const float lerped =
        engine::Mathf::Lerp(m_LerpedAngle, m_Angle, c_LerpSpeed * engine::Time::GetDeltaTime());
    m_LerpedAngle = engine::Mathf::Clamp(lerped, 0.0f, c_FullTurn);
    FastPouringEmitter* ladle = m_EmitterInstance.Get();
    if (ladle != nullptr) {
        // The level sinks in step with the turn: half of c_FullTurn gives 0.5.
        ladle->SetEndPercent(m_LerpedAngle / c_FullTurn);
        ladle->GetTransform()->SetRotation(engine::Rotation::AngleAxis(m_LerpedAngle, engine::c_Up));
    }
    RoundMesh* round = m_RoundMeshInstance.Get();
    if (round != nullptr) {
        round->SetAngle(m_LerpedAngle);
    }
    // Updated every frame, so that each step measures only the movement since the previous one.
    m_LastInputPosition = pointer;

    // Tests the smoothed value and not m_Angle, so the step ends when the crepe on screen is
    // complete, not when the pointer has got there. The player must turn a little beyond
    // c_FullTurn for it to be passed.
    if (lerped > c_FullTurn) {
        m_IsInputing = false;
        if (round != nullptr) {
            round->SetDone();
        }
        if (ladle != nullptr) {
            ladle->EnableContent(false);
        }
        // StopCoroutine begins by clearing m_IsPlaying, which ends the calls from Update.
        StartRoutine(StopCoroutine());
    }
}

engine::Routine FastPouringManager::StopCoroutine() {
    m_IsPlaying = false;
    FastPouringEmitter* ladle = m_EmitterInstance.Get();
    if (ladle != nullptr) {
        const engine::Vector3 from = ladle->GetTransform()->GetPosition();
        // Rises by m_EmitterHeight from wherever the ladle is now, using the end curve instead of
        // the start one.
        co_await Move(engine::Ref<engine::Transform>(ladle->GetTransform()), from,
                      from + engine::Vector3(0.0f, m_EmitterHeight, 0.0f), m_EndCurve);
    }
    if (FastPouringEmitter* risen = m_EmitterInstance.Get()) {
        engine::Object::Destroy(risen->GetGameObject());
    }
    m_EmitterInstance.Reset(nullptr);
    // Cleared before the game manager is told. Otherwise a phase change made in that call would
    // run StopStep, which stops all routines while this one is still running.
    m_IsStepRunning = false;
    if (GameManager* game = m_GameManager.Get()) {
        game->OnPouringEnded();
    }
}

} // namespace crepe
