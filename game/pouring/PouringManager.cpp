// PouringManager: entering the step, the stencil's fall, taps, pours and their spreads, the rating.
// Trash, glitter and the hold controls are in PouringManager_Controls.cpp.
#include "game/pouring/PouringManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/flow/TabletDisplay.h"
#include "game/garnish/Character.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/MainCamera.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringTutoView.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/TutoManager.h"
#include "game/surface/CookingContainer.h"
#include "game/widgets/ExtensionMethodsList.h"

#include <cmath>

namespace crepe {

// Drives one level's pouring step as a chain of callbacks, each stage starting the next when its
// motion or effect ends. The POURING phase loads the level and, outside the tutorial, drops the
// stencil. From then on Update watches for taps; an accepted tap runs the jug, the stream, the
// batter and the jug's return, then either reopens tapping or lifts the stencil and hands over the
// rating. The jug and the batter are not run by this object's own routines, so their callbacks
// recheck m_IsStepRunning before the sequence goes on.
ENGINE_COMPONENT(PouringManager);

// Only the authored values are listed. The references to the other managers stay out because Awake
// looks them up.
void PouringManager::Reflect(engine::FieldTable<PouringManager>& _Table) {
    _Table.Field("m_SpreadOutMesh", &PouringManager::m_SpreadOutMesh)
        .Field("m_StencilHeight", &PouringManager::m_StencilHeight)
        .Field("m_StartStencilDuration", &PouringManager::m_StartStencilDuration)
        .Field("m_StartStencilCurve", &PouringManager::m_StartStencilCurve)
        .Field("m_EndStencilDuration", &PouringManager::m_EndStencilDuration)
        .Field("m_EndStencilCurve", &PouringManager::m_EndStencilCurve);
}

namespace {

// Tolerance of the check that the pan's spread container stands at the world origin, unturned and
// unscaled: taps are projected in world space and scored in the container's.
constexpr float c_ContainerTolerance = 1e-3f;

// One frame of a timed motion; a zero or negative duration ends the motion at once.
float Advance(float _T, float _Duration) {
    // With a duration of 0.6 s, a frame of 0.03 s adds 0.05. The last addition can pass 1, so the
    // caller clamps the result before evaluating its curve.
    return _Duration > 0.0f ? _T + engine::Time::GetDeltaTime() / _Duration : 1.0f;
}

} // namespace

void PouringManager::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_MainCamera.Reset(MainCamera::Instance());
    m_PouringEmitter.Reset(PouringEmitter::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_SoundManager.Reset(SoundManager::Instance());
    m_PouringView.Reset(PouringView::Instance());
    m_PouringTutoView.Reset(PouringTutoView::Instance());
    m_TabletDisplay.Reset(TabletDisplay::Instance());
    m_TutoManager.Reset(TutoManager::Instance());
    m_SaveManager.Reset(SaveManager::Instance());

    // Glitter is switched off here and not in StartStep, so starting another step keeps whatever
    // mode is then in force.
    m_GlitterModeEnabled = false;
    m_LimitCenter.Reset(engine::GameObject::Create("LimitCenter")->GetTransform());

    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        // The jug's drag mode allows or refuses pouring as its probe moves, and a drag ends the hint.
        m_SpreadableSubscription =
            emitter->onSpreadableChanged.Subscribe([this](bool _Spreadable) { SetSpreadable(_Spreadable); });
        m_DragSubscription = emitter->onDragStarted.Subscribe([this] { OnStartMove(); });
    }
    CheckSpreadContainer();
}

// The subscribed lambdas capture this, so the subscriptions must not outlive the manager: an event
// raised later would call into a destroyed object.
void PouringManager::OnDestroy() {
    m_PhaseSubscription.Reset();
    m_SpreadableSubscription.Reset();
    m_DragSubscription.Reset();
}

// Only reports a misplaced container and corrects nothing, so pouring goes on with the pose as it
// is.
void PouringManager::CheckSpreadContainer() const {
    const CookingContainer* container = m_CookingContainer.Get();
    if (container == nullptr) {
        return;
    }
    // Taps are converted into the container's space, so they and the scoring always agree; the
    // spreading batter, though, casts its rays in world space and needs the container at the origin.
    const engine::Transform* spread = container->GetSpreadContainer();
    const engine::Vector3 origin = spread->TransformPoint(engine::Vector3(0.0f));
    const engine::Vector3 x = spread->TransformVector(engine::Vector3(1.0f, 0.0f, 0.0f));
    const engine::Vector3 z = spread->TransformVector(engine::Vector3(0.0f, 0.0f, 1.0f));
    // The container's height is left out on purpose: only x and z of its origin are compared. An x
    // offset of 0.0005 passes and one of 0.002 is reported. The two transformed axes reveal a turn
    // as well as a horizontal scale.
    if (std::abs(origin.x) > c_ContainerTolerance || std::abs(origin.z) > c_ContainerTolerance ||
        glm::distance(x, engine::Vector3(1.0f, 0.0f, 0.0f)) > c_ContainerTolerance ||
        glm::distance(z, engine::Vector3(0.0f, 0.0f, 1.0f)) > c_ContainerTolerance) {
        engine::Log::Error("PouringManager: the pan's spread container '", spread->GetGameObject()->GetName(),
                           "' must stand over the world origin, unturned and unscaled; pours would not "
                           "meet their walls");
    }
}

// Returns null when there is no level, no level data or no such variant, so callers must test it.
// A negative index turns into a huge unsigned value in the cast and fails the same range check.
const LevelData::Variant* PouringManager::Variant() const {
    if (m_CurrentLevel == nullptr || !m_CurrentLevel->m_LevelData) {
        return nullptr;
    }
    const auto& variants = m_CurrentLevel->m_LevelData->m_Variants;
    const auto index = static_cast<std::size_t>(m_CurrentLevel->m_VariantIndex);
    return index < variants.size() ? &variants[index] : nullptr;
}

// A non-null result also proves that Variant() is non-null, which LoadLevel relies on.
LevelPouringData* PouringManager::PouringData() const {
    const LevelData::Variant* variant = Variant();
    return variant != nullptr ? variant->m_PouringData.get() : nullptr;
}

engine::Color PouringManager::ColorAt(int _ColorIndex) const {
    const LevelData::Variant* variant = Variant();
    if (variant == nullptr || _ColorIndex < 0 || _ColorIndex >= static_cast<int>(variant->m_Colors.size())) {
        return engine::Color::White;
    }
    return variant->m_Colors[static_cast<std::size_t>(_ColorIndex)];
}

// The result is a snapshot of raw pointers taken from the references still alive. Use it at once
// rather than keeping it across frames, as a pour can be destroyed later.
std::vector<SpreadOutMesh*> PouringManager::GetSpreadOuts() const {
    std::vector<SpreadOutMesh*> spreads;
    for (const auto& spread : m_SpreadOuts) {
        if (spread) {
            spreads.push_back(spread.Get());
        }
    }
    return spreads;
}

void PouringManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::POURING) {
        StartStep();
        return;
    }
    // GoToCookingPhase clears this flag before it reports the end, so a step that finished
    // normally is not torn down a second time here.
    if (m_IsStepRunning) {
        StopStep();
    }
    if (_NewPhase == GamePhase::END && m_IsTutorial) {
        if (TutoManager* tuto = m_TutoManager.Get()) {
            tuto->FinishTuto();
        }
    }
}

// The order matters: PouringData() reads m_CurrentLevel, and LoadLevel reads both the data and
// m_IsTutorial. Without pouring data the running flag is taken back, which keeps taps and
// callbacks inert for this phase.
void PouringManager::StartStep() {
    m_IsTutorial = m_SaveManager && m_SaveManager->IsTuto();
    m_SpreadOuts.clear();
    m_CurrentLevel = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    m_IsStepRunning = true;
    m_IsEnding = false;
    if (PouringView* view = m_PouringView.Get()) {
        view->EnableSpreadContainer(false);
    }
    LevelPouringData* data = PouringData();
    if (data == nullptr) {
        engine::Log::Error("PouringManager: the level has no pouring data; nothing can be poured");
        m_IsStepRunning = false;
        return;
    }
    data->Init();
    LoadLevel();
    // In the tutorial the stencil does not fall from here; the step stays closed to taps until
    // InitPouring is called from elsewhere.
    if (!m_IsTutorial) {
        if (PouringView* view = m_PouringView.Get()) {
            view->EnableTrashContainer(false);
        }
        InitPouring();
    }
    m_IsTutoEnabled = true;
}

void PouringManager::StopStep() {
    // Left before its end (a development key): nothing of the step may reach the next phases.
    m_IsStepRunning = false;
    m_CanTapPouring = false;
    // This stops the stencil's routines, which were started on this object. The jug's drop and
    // rise were started on the emitter, so they need its own Clear below.
    StopAllRoutines();
    StopPouringSound();
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        emitter->Clear();
    }
}

void PouringManager::LoadLevel() {
    // The dereference holds because StartStep calls this only after PouringData() returned
    // non-null, which requires a variant.
    const LevelData::Variant& variant = *Variant();
    const int count = static_cast<int>(variant.m_Colors.size());
    m_ColorIndexes.clear();
    for (int i = 0; i < count; ++i) {
        m_ColorIndexes.push_back(i);
    }
    // The tutorial keeps the authored order, because the selected and the highlighted colours are
    // chosen by position.
    if (!m_IsTutorial) {
        ExtensionMethodsList::Shuffle(m_ColorIndexes);
    }
    // The tutorial starts on the second colour and points the player at the first.
    const int selected = m_IsTutorial && count > 1 ? 1 : 0;
    if (PouringView* view = m_PouringView.Get()) {
        for (int p = 0; p < count; ++p) {
            // p is the place in the list and c the colour shown there. With three colours shuffled
            // to 2, 0, 1, place 0 registers colour 2, and as place 0 is selected outside the
            // tutorial, colour 2 is also what SelectColor receives below.
            const int c = m_ColorIndexes[static_cast<std::size_t>(p)];
            view->RegisterColor(c, ColorAt(c), p == selected, m_IsTutorial && p == 0);
        }
    }
    if (count > 0) {
        SelectColor(m_ColorIndexes[static_cast<std::size_t>(selected)]);
    } else {
        engine::Log::Error("PouringManager: the level has no batter colour");
    }
    // Pouring stays refused while the stencil falls; OnStepStart opens it again.
    SetSpreadable(false);
    m_IsPouringStarted = false;
    if (TabletDisplay* tablet = m_TabletDisplay.Get()) {
        tablet->SetSprite(variant.m_PouringIcon, true);
    }
}

void PouringManager::InitPouring() {
    const LevelData::Variant* variant = Variant();
    if (variant == nullptr) {
        return;
    }
    StartRoutine(StartStencil(variant->m_Borders, [this] { OnStepStart(); }));
}

// A missing or failed stencil only skips the fall: the pause and the callback still follow, so the
// step can start without one.
engine::Routine PouringManager::StartStencil(engine::TemplateRef<engine::GameObject> _StencilGo,
                                             std::function<void()> _OnEnded) {
    if (_StencilGo.IsValid()) {
        engine::GameObject* stencil = engine::Instantiate(_StencilGo);
        if (stencil != nullptr) {
            m_StencilGo.Reset(stencil);
            const engine::Vector3 p = stencil->GetTransform()->GetPosition();
            const engine::Vector3 from(p.x, m_StencilHeight, p.z);
            const engine::Vector3 to(p.x, c_StencilRestHeight, p.z);
            // MoveStencil waits a frame before its first move, so without this the stencil would
            // stay at its authored height until then. m_StencilGo is set beforehand because
            // MoveStencil finds the object through it.
            stencil->GetTransform()->SetPosition(from);
            co_await MoveStencil(from, to, m_StartStencilDuration, m_StartStencilCurve);
        }
    }
    co_await engine::WaitSeconds{c_StencilPause};
    if (_OnEnded) {
        _OnEnded();
    }
}

engine::Routine PouringManager::EndStencil(std::function<void()> _OnEnded) {
    if (engine::GameObject* stencil = m_StencilGo.Get()) {
        // The lift is measured from where the stencil stands: at rest on -0.1 with a height of 2,
        // it ends at 1.9.
        const engine::Vector3 from = stencil->GetTransform()->GetPosition();
        co_await MoveStencil(from, from + engine::Vector3(0.0f, m_StencilHeight, 0.0f), m_EndStencilDuration,
                             m_EndStencilCurve);
        // The reference is read again because the object may have been destroyed during the wait.
        if (engine::GameObject* lifted = m_StencilGo.Get()) {
            engine::Object::Destroy(lifted);
        }
        m_StencilGo.Reset();
    }
    co_await engine::WaitSeconds{c_StencilPause};
    if (_OnEnded) {
        _OnEnded();
    }
}

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine PouringManager::MoveStencil(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                                            engine::AnimationCurve _Curve) {
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        engine::GameObject* stencil = m_StencilGo.Get();
        if (stencil == nullptr) {
            co_return;
        }
        // The end is set exactly one frame after t reaches 1, so the stencil lands on _To even if
        // the authored curve does not finish at 1. With a zero duration the first pass evaluates
        // the curve at 1 and the second lands here.
        if (t >= 1.0f) {
            stencil->GetTransform()->SetPosition(_To);
            co_return;
        }
        t = Advance(t, _Duration);
        stencil->GetTransform()->SetPosition(
            engine::Mathf::Lerp(_From, _To, _Curve.Evaluate(engine::Mathf::Clamp01(t))));
    }
}

// Reached after the stencil's fall and again after each pour that leaves shapes empty, so whatever
// it enables must bear being enabled repeatedly.
void PouringManager::OnStepStart() {
    if (!m_IsStepRunning) {
        return;
    }
    PouringView* view = m_PouringView.Get();
    if (view != nullptr) {
        view->EnableColorButtons(true);
    }
    const LevelPouringData* data = PouringData();
    const int step = data != nullptr ? data->m_StepIndex : 0;
    if (step > 0 && !m_IsTutorial && view != nullptr) {
        view->EnableTrashContainer(true);
    }
    m_CanTapPouring = true;
    // At the tutorial's first step taps stay refused even though m_CanTapPouring is set; a
    // separate SetSpreadable(true) has to release them.
    if (!(m_IsTutorial && step == 0)) {
        SetSpreadable(true);
    }
}

void PouringManager::SetSpreadable(bool _Spreadable) {
    m_IsSpreadable = _Spreadable;
    if (PouringView* view = m_PouringView.Get()) {
        view->SetSpreadable(_Spreadable);
    }
}

void PouringManager::SelectColor(int _ColorIndex) {
    m_ColorIndex = _ColorIndex;
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        emitter->SetColor(ColorAt(_ColorIndex));
    }
}

void PouringManager::Update() {
    TryTapPouring();
}

bool PouringManager::ScreenToSpreadPosition(const engine::Vector2& _ScreenPoint,
                                            engine::Vector2& _Position) const {
    const engine::Camera* camera = m_MainCamera ? m_MainCamera->GetCamera() : engine::Camera::GetMain();
    if (camera == nullptr) {
        return false;
    }
    // The input plane: horizontal, through the world origin, facing up.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(_ScreenPoint, 0.0f));
    // A level or rising ray, or a camera at or below the plane, gives no point. This also rules
    // out a division by zero below, and the negated comparison rejects a NaN direction. _Position
    // is left untouched.
    if (!(ray.direction.y < 0.0f) || ray.origin.y <= 0.0f) {
        return false;
    }
    // Solves origin.y + t * direction.y = 0 for t. From a height of 6 with direction.y at -0.5,
    // the ray meets the plane at t = 12.
    const engine::Vector3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
    _Position =
        m_CookingContainer ? m_CookingContainer->GetWorldToSpreadPos(hit) : engine::Vector2(hit.x, hit.z);
    return true;
}

void PouringManager::TryTapPouring() {
    // m_IsPouringStarted is set only when the jug has arrived, so a tap during its drop still
    // passes.
    if (!m_IsStepRunning || (m_GameManager && m_GameManager->InputLocked()) || m_IsPouringStarted ||
        !m_IsSpreadable || !m_CanTapPouring || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const engine::Vector2 screen = engine::Input::GetMousePosition();
    // A press on a button of the pouring screen belongs to the button, not to the pan below it.
    if (engine::EventSystem::IsPointerOverUI()) {
        return;
    }
    engine::Vector2 position;
    if (!ScreenToSpreadPosition(screen, position)) {
        return;
    }
    LevelPouringData* data = PouringData();
    int shape = -1;
    if (data == nullptr || !data->IsValidPosition(position, shape)) {
        return;
    }
    // The tutorial's first pour is accepted in shape 0 only.
    if (m_IsTutorial && data->m_StepIndex == 0 && shape != 0) {
        return;
    }
    PouringEmitter* emitter = m_PouringEmitter.Get();
    if (emitter == nullptr) {
        return;
    }
    // Back in world space for the jug, which keeps its height until its drop moves it.
    engine::Vector3 world(position.x, 0.0f, position.y);
    if (m_CookingContainer) {
        world = m_CookingContainer->GetSpreadContainer()->TransformPoint(world);
    }
    world.y = emitter->GetTransform()->GetPosition().y;
    emitter->GetTransform()->SetPosition(world);
    // Clear ends a drop still under way, so a second tap restarts the jug at the new place and the
    // earlier drop does not also start a pour. The routine must run on the emitter for Clear to
    // reach it.
    emitter->Clear();
    emitter->StartRoutine(emitter->AppearCoroutine([this] { OnEmitterAppeared(); }));
}

void PouringManager::OnEmitterAppeared() {
    if (!m_IsStepRunning) {
        return;
    }
    // Set before StartSpread because, when the jug has no drop, OnPouringReady is called straight
    // from there and returns early without this flag.
    m_IsPouringStarted = true;
    StartSpread();
}

void PouringManager::StartSpread() {
    // Taps, trash, colour and glitter are closed together. The colour is read again in
    // OnPouringReady and OnSpreadDone, so changing it in between would give the finished shape
    // another colour than the one scored.
    m_CanTapPouring = false;
    if (PouringView* view = m_PouringView.Get()) {
        view->SetTrashable(false);
        view->EnableColorButtons(false);
        view->EnableGlitterButton(false);
    }
    PouringEmitter* emitter = m_PouringEmitter.Get();
    LevelPouringData* data = PouringData();
    if (emitter == nullptr || data == nullptr) {
        return;
    }
    const engine::Vector2 q =
        m_CookingContainer ? m_CookingContainer->GetWorldToSpreadPos(emitter->GetTransform()->GetPosition())
                           : engine::Vector2(emitter->GetTransform()->GetPosition().x,
                                             emitter->GetTransform()->GetPosition().z);
    const bool right = data->SpreadColor(m_ColorIndex, q, m_PouringShapeIndex);
    // The customer reacts before any batter shows, as the pour has already been judged by
    // SpreadColor.
    if (Character* customer = m_CurrentLevel ? m_CurrentLevel->m_Character.Get() : nullptr) {
        if (right) {
            customer->PlayCelebration(true);
        } else if (engine::Random::Range(0, 2) == 1) {
            customer->PlaySad(false);
        } else {
            customer->PlayAngry(false);
        }
    }
    // The walls must stand before the batter starts, since its rays look for them while it
    // spreads.
    PlaceColliders(m_PouringShapeIndex);
    emitter->Stop();
    if (PouringDrop* drop = emitter->GetPouringDrop()) {
        drop->Play([this] { OnPouringReady(); });
    } else {
        OnPouringReady();
    }
}

void PouringManager::PlaceColliders(int _ShapeIndex) {
    const LevelData::Variant* variant = Variant();
    if (variant == nullptr || _ShapeIndex < 0 ||
        _ShapeIndex >= static_cast<int>(variant->m_StencilColliders.size())) {
        engine::Log::Warning("PouringManager: no stencil walls for shape ", _ShapeIndex,
                             "; the batter will only stop at the pan's edge");
        return;
    }
    engine::Transform* parent = m_CookingContainer ? m_CookingContainer->GetSpreadContainer() : nullptr;
    const LevelData::StencilCollider& walls =
        variant->m_StencilColliders[static_cast<std::size_t>(_ShapeIndex)];
    const auto place = [&](const engine::TemplateRef<engine::GameObject>& _Template) {
        if (!_Template.IsValid()) {
            return;
        }
        if (engine::GameObject* wall = engine::Instantiate(_Template, parent)) {
            // Position and rotation are reset so that the wall lies in the container's space
            // whatever pose the template has; its scale is kept. Without a container the same
            // values apply in world space.
            wall->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
            wall->GetTransform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            m_PouringColliders.emplace_back(wall);
        }
    };
    place(walls.m_ShapeCollider);
    for (const auto& hole : walls.m_HoleColliders) {
        place(hole);
    }
}

// Emptying the list keeps the next pour from inheriting these walls and brings
// GetPlacedColliderCount back to zero.
void PouringManager::DestroyColliders() {
    for (const auto& wall : m_PouringColliders) {
        if (engine::GameObject* object = wall.Get()) {
            engine::Object::Destroy(object);
        }
    }
    m_PouringColliders.clear();
}

void PouringManager::OnPouringReady() {
    // A pour trashed while its stream was still running gets no batter.
    if (!m_IsStepRunning || !m_IsPouringStarted || !m_SpreadOutMesh.IsValid()) {
        return;
    }
    SpreadOutMesh* spread = engine::Instantiate(m_SpreadOutMesh);
    if (spread == nullptr) {
        return;
    }
    m_CurrentSpreadOut.Reset(spread);
    if (m_CookingContainer) {
        m_CookingContainer->RegisterCrepeMesh(spread);
    }
    // The limit centre, the origin and the shininess are set before Play, which starts the
    // spreading.
    spread->SetLimitCenter(m_LimitCenter.Get());
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        spread->SetSpreadOrigin(emitter->GetSpreadPosition());
    }
    spread->SetMaxShinyness(1.0f);
    const LevelData::Variant* variant = Variant();
    spread->Play(m_ColorIndex, ColorAt(m_ColorIndex), m_GlitterModeEnabled,
                 variant != nullptr ? variant->m_GlitterColor : engine::Color::White,
                 [this] { OnSpreadDone(); });
    HoldOn();
    if (PouringView* view = m_PouringView.Get()) {
        if (!m_IsTutorial) {
            view->EnableTrashContainer(true);
        }
        // Trashing opens only now that there is batter to remove; StartSpread had closed it.
        view->SetTrashable(true);
    }
    PlayPouringSound();
}

void PouringManager::OnSpreadDone() {
    SpreadOutMesh* finished = m_CurrentSpreadOut.Get();
    // The reference is dropped before the mesh is destroyed, so GetCurrentSpreadOut does not hand
    // out a pour that is going away.
    m_CurrentSpreadOut.Reset();
    DestroyColliders();
    if (finished != nullptr) {
        DestroySpread(finished);
    }
    // The walls and the growing mesh are removed before this check, so a step stopped in mid-pour
    // still gets cleaned up when its batter finishes.
    if (!m_IsStepRunning) {
        return;
    }
    const LevelData::Variant* variant = Variant();
    const LevelPouringData* data = PouringData();
    if (variant != nullptr && data != nullptr && m_SpreadOutMesh.IsValid() && m_PouringShapeIndex >= 0 &&
        m_PouringShapeIndex < static_cast<int>(data->m_PouringShapes.size())) {
        // The exact shape takes the place of the grown mesh, whose outline depends on where its
        // rays stopped. Only this one enters m_SpreadOuts.
        if (SpreadOutMesh* exact = engine::Instantiate(m_SpreadOutMesh)) {
            exact->SetLimitCenter(m_LimitCenter.Get());
            exact->SetMaxShinyness(1.0f);
            exact->Override(data->m_PouringShapes[static_cast<std::size_t>(m_PouringShapeIndex)],
                            ColorAt(m_ColorIndex), m_GlitterModeEnabled, variant->m_GlitterColor);
            if (m_CookingContainer) {
                m_CookingContainer->RegisterCrepeMesh(exact);
            }
            m_SpreadOuts.emplace_back(exact);
        }
    }
    m_IsPouringStarted = false;
    m_IsPouringHold = false;
    SetSpreadable(false);
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        emitter->StopPouring([this] { OnPouringStopped(); });
    }
    StopPouringSound();
    if (m_IsTutorial) {
        if (TutoManager* tuto = m_TutoManager.Get()) {
            tuto->OnSpreadDone();
        }
    }
    // Without a jug or its drop the sequence is carried on directly from here.
    if (!m_PouringEmitter || m_PouringEmitter->GetPouringDrop() == nullptr) {
        OnPouringStopped();
    }
}

void PouringManager::OnPouringStopped() {
    if (!m_IsStepRunning) {
        return;
    }
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        emitter->StartRoutine(emitter->DisappearCoroutine([this] { OnStepDone(); }));
    } else {
        OnStepDone();
    }
}

void PouringManager::OnStepDone() {
    if (!m_IsStepRunning) {
        return;
    }
    const LevelPouringData* data = PouringData();
    // IsDone decides between another round and the end. Missing data counts as not done, so the
    // stencil is not lifted.
    if (data == nullptr || !data->IsDone()) {
        OnStepStart();
        return;
    }
    // Once the stencil starts to lift the pours are final: a trash now would leave the step with the
    // stencil stopped in mid-air and no way to pour again.
    m_IsEnding = true;
    if (PouringView* view = m_PouringView.Get()) {
        view->SetTrashable(false);
        view->EnableTrashContainer(false);
    }
    StartRoutine(EndStencil([this] { GoToCookingPhase(); }));
}

void PouringManager::GoToCookingPhase() {
    if (!m_IsStepRunning) {
        return;
    }
    for (SpreadOutMesh* spread : GetSpreadOuts()) {
        spread->ResetColliderPos();
    }
    const LevelPouringData* data = PouringData();
    // A score of 3 over 4 shapes gives 0.75. Without shapes the rating is 0 instead of a division
    // by zero.
    const auto shapes = data != nullptr ? static_cast<float>(data->m_PouringShapes.size()) : 0.0f;
    const float rating = shapes > 0.0f ? static_cast<float>(data->GetScore()) / shapes : 0.0f;
    // Cleared before the game manager is told, so that a phase change it triggers does not run
    // StopStep on a finished step.
    m_IsStepRunning = false;
    if (GameManager* game = m_GameManager.Get()) {
        game->SetPouringRating(true, rating);
        game->OnPouringEnded();
    }
}

// _Spread must not be null. It is unregistered first so that the container does not keep a mesh
// about to be destroyed, and the whole game object goes, not just the component.
void PouringManager::DestroySpread(SpreadOutMesh* _Spread) {
    if (m_CookingContainer) {
        m_CookingContainer->UnregisterCrepeMesh(_Spread);
    }
    engine::Object::Destroy(_Spread->GetGameObject());
}

void PouringManager::PlayPouringSound() {
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->PlayRoll(c_PouringSound, c_PouringRollDelay, c_PouringRollStartPitch, c_PouringRollPitchStep);
    }
}

// StopStep calls this whether or not a pour is sounding, so it must stay harmless when nothing
// plays.
void PouringManager::StopPouringSound() {
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->StopRoll();
    }
}

} // namespace crepe
