// The pan's registration, smoke, flip toss, hand-over to the plate and cleaning entry points.
#include "game/surface/CookingContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/HapticService.h"
#include "game/flow/GameManager.h"
#include "game/garnish/Character.h"
#include "game/garnish/CrepeFeedback.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SoundManager.h"
#include "game/surface/Cleaner.h"
#include "game/surface/PaintSurface.h"

#include <algorithm>

namespace crepe {

void CookingContainer::Reflect(engine::FieldTable<CookingContainer>& _Table) {
    _Table.Field("m_SpreadContainer", &CookingContainer::m_SpreadContainer)
        .Field("m_SmokeEffect", &CookingContainer::m_SmokeEffect)
        .Field("m_LeftFeedback", &CookingContainer::m_LeftFeedback)
        .Field("m_RightFeedback", &CookingContainer::m_RightFeedback)
        .Field("m_CrepeJumpFX", &CookingContainer::m_CrepeJumpFX)
        .Field("m_CrepeShockwaveFX", &CookingContainer::m_CrepeShockwaveFX)
        .Field("m_SmokeCountRange", &CookingContainer::m_SmokeCountRange)
        .Field("m_SmokeSizeRange", &CookingContainer::m_SmokeSizeRange)
        .Field("m_SmokeUndercookedColor", &CookingContainer::m_SmokeUndercookedColor)
        .Field("m_SmokeOvercookedColor", &CookingContainer::m_SmokeOvercookedColor)
        .Field("m_FlipDuration", &CookingContainer::m_FlipDuration)
        .Field("m_FlipRotCurve", &CookingContainer::m_FlipRotCurve)
        .Field("m_FlipHeight", &CookingContainer::m_FlipHeight)
        .Field("m_FlipHeightCurve", &CookingContainer::m_FlipHeightCurve)
        .Field("m_Cleaner", &CookingContainer::m_Cleaner)
        .Field("m_PaintSurface", &CookingContainer::m_PaintSurface)
        .Field("m_CleanFXs", &CookingContainer::m_CleanFXs);
}

ENGINE_COMPONENT(CookingContainer);

// The sponge's object stays off until EnableCleaner. A missing spread container is only warned
// about, because GetSpreadContainer falls back to the pan.
void CookingContainer::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_ServiceContainer.Reset(ServiceContainer::Instance());
    if (!m_SpreadContainer) {
        engine::Log::Warning("CookingContainer: no spread container set; the pan holds the crepe itself");
    }
    if (Cleaner* cleaner = m_Cleaner.Get()) {
        cleaner->GetGameObject()->SetActive(false);
    }
    m_EmotionSubscription =
        Character::onEmotion.Subscribe([this](Character& _Character, Character::Emotion _Emotion) {
            OnCustomerEmotion(_Character, _Emotion);
        });
}

void CookingContainer::OnDestroy() {
    // The event belongs to the Character class, not to one customer, so it can outlive this pan;
    // dropping the subscription keeps the handler from running on a destroyed object.
    m_EmotionSubscription.Reset();
}

void CookingContainer::OnCustomerEmotion(Character& _Character, Character::Emotion _Emotion) {
    // Only what the level's customer thinks of the crepe in the pan (pours, cooking) pops a bubble;
    // the greeting before and the verdict after the pan leave it alone.
    const GameManager* game = m_GameManager.Get();
    const RuntimeLevel* level = game != nullptr ? game->GetLevel() : nullptr;
    if (level == nullptr || level->m_Character.Get() != &_Character || GetCrepeMeshes().empty()) {
        return;
    }
    // SURPRISE is listed although it pops nothing, so that every emotion named here has a
    // deliberate outcome.
    switch (_Emotion) {
    case Character::Emotion::HAPPY:
        PlayGoodFeedback();
        break;
    case Character::Emotion::ANGRY:
    case Character::Emotion::SAD:
        PlayBadFeedback();
        break;
    case Character::Emotion::SURPRISE:
        break;
    }
}

engine::Transform* CookingContainer::GetSpreadContainer() const {
    // Falling back to the pan keeps an unauthored container from crashing every operation.
    return m_SpreadContainer ? m_SpreadContainer.Get() : GetTransform();
}

// Builds a fresh list on each call, so a piece registered or removed while a caller loops over the
// result does not disturb that loop.
std::vector<ICrepeMesh*> CookingContainer::GetCrepeMeshes() const {
    std::vector<ICrepeMesh*> meshes;
    meshes.reserve(m_CrepeMeshes.size());
    for (const engine::Ref<ICrepeMesh>& mesh : m_CrepeMeshes) {
        if (mesh) {
            meshes.push_back(mesh.Get());
        }
    }
    return meshes;
}

// A piece without a behaviour is refused because the behaviour supplies the transform to
// re-parent. SendToService and Clear rely on this and use GetBehaviour() unchecked.
void CookingContainer::RegisterCrepeMesh(ICrepeMesh* _CrepeMesh) {
    if (_CrepeMesh == nullptr || _CrepeMesh->GetBehaviour() == nullptr) {
        return;
    }
    if (std::find(m_CrepeMeshes.begin(), m_CrepeMeshes.end(), _CrepeMesh) != m_CrepeMeshes.end()) {
        return; // twice in the list would flip it twice
    }
    engine::Behaviour* behaviour = _CrepeMesh->GetBehaviour();
    engine::Transform* transform = behaviour->GetTransform();
    transform->SetParent(GetSpreadContainer(), false);
    transform->SetLocalPosition(engine::Vector3(0.0f));
    transform->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    m_CrepeMeshes.emplace_back(_CrepeMesh);
}

void CookingContainer::UnregisterCrepeMesh(ICrepeMesh* _CrepeMesh) {
    // Erasing a piece that is not held changes nothing.
    std::erase(m_CrepeMeshes, _CrepeMesh);
}

// The point goes through the container's inverse transform, so the result follows the container as
// it moves and turns; the height above it is dropped.
engine::Vector2 CookingContainer::GetWorldToSpreadPos(const engine::Vector3& _Position) const {
    const engine::Vector3 local = GetSpreadContainer()->InverseTransformPoint(_Position);
    return {local.x, local.z};
}

void CookingContainer::ApplySmoke(float _Rate, float _Size, const engine::Color& _Color) {
    engine::ParticleSystem* smoke = m_SmokeEffect.Get();
    if (smoke == nullptr) {
        return;
    }
    smoke->SetEmissionRate(_Rate);
    smoke->SetStartSize(_Size);
    smoke->SetStartColor(_Color);
}

// Sets the same look as a cooking percent of 0, and does so before Play so that the first puffs
// already have it.
void CookingContainer::StartCooking() {
    ApplySmoke(static_cast<float>(m_SmokeCountRange[0]), m_SmokeSizeRange.x, m_SmokeUndercookedColor);
    if (engine::ParticleSystem* smoke = m_SmokeEffect.Get()) {
        smoke->Play();
    }
}

// With the default ranges, 0.5 gives a rate of 6 (halfway from 2 to 10) and a size of 0.45. The
// smoke is set inside the loop over the pieces, so an empty pan leaves it unchanged, and several
// pieces just set the same values again.
void CookingContainer::SetCookingPercent(float _Percent) {
    for (ICrepeMesh* mesh : GetCrepeMeshes()) {
        const float count = engine::Mathf::Lerp(static_cast<float>(m_SmokeCountRange[0]),
                                                static_cast<float>(m_SmokeCountRange[1]), _Percent);
        ApplySmoke(static_cast<float>(engine::Mathf::RoundToInt(count)),
                   engine::Mathf::Lerp(m_SmokeSizeRange.x, m_SmokeSizeRange.y, _Percent),
                   engine::Color::Lerp(m_SmokeUndercookedColor, m_SmokeOvercookedColor, _Percent));
        mesh->SetCookingPercent(_Percent);
    }
}

void CookingContainer::EndCooking() {
    if (engine::ParticleSystem* smoke = m_SmokeEffect.Get()) {
        smoke->Stop();
    }
}

// The effect is created under the pan, not under the spread container, so the toss does not carry
// it along; it only copies the container's local position at the moment of spawning. An unset
// template is skipped.
void CookingContainer::SpawnEffect(const engine::TemplateRef<engine::GameObject>& _Template) {
    if (!_Template.IsValid()) {
        return;
    }
    engine::GameObject* effect = engine::Instantiate(_Template, GetTransform());
    if (effect == nullptr) {
        return;
    }
    effect->GetTransform()->SetLocalPosition(GetSpreadContainer()->GetLocalPosition());
    effect->GetTransform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// The jump effect is spawned before the routine starts moving the container, so it sits where the
// crepe rests. The callback is moved into the routine, which keeps it alive across the frames of
// the toss.
void CookingContainer::Flip(float _From, float _To, bool _SuccessFX, std::function<void()> _OnEnded) {
    if (_SuccessFX) {
        SpawnEffect(m_CrepeJumpFX);
    }
    StartRoutine(FlipSequence(_From, _To, std::move(_OnEnded)));
}

// Drives the toss with a time running from 0 to 1, one step per frame. Turning, lifting and
// bending all read that same value, so they stay in step whatever the frame rate. The flipping
// flag stays set through the pause after the landing, not just while the crepe is in the air.
engine::Routine CookingContainer::FlipSequence(float _From, float _To, std::function<void()> _OnEnded) {
    m_IsFlipping = true;
    SoundManager::PlayOneShotIfPresent("Whoosh");
    float time = 0.0f;
    bool hasFlipSpreads = false;
    while (time < 1.0f) {
        // With no authored duration the toss completes in one frame rather than dividing by zero.
        time = m_FlipDuration > 0.0f ? time + engine::Time::GetDeltaTime() / m_FlipDuration : 1.0f;
        // Fetched again each frame, because a piece may be destroyed or registered while the
        // routine is suspended.
        const std::vector<ICrepeMesh*> meshes = GetCrepeMeshes();
        // The flag makes this happen once, in the first frame past 0.4, even when a long frame
        // jumps well beyond it. A second SetFlip would turn the pieces over again.
        if (!hasFlipSpreads && time > c_FlipSidePercent) {
            for (ICrepeMesh* mesh : meshes) {
                mesh->SetFlip();
            }
            hasFlipSpreads = true;
        }
        // The bend rises over the first tenth, holds at 1 and falls over the last tenth: a time of
        // 0.05 gives 0.5, 0.5 gives 1, and 0.95 gives 0.5 again.
        float deform = 1.0f;
        if (time < c_DeformRamp) {
            deform = time / c_DeformRamp;
        } else if (time > 1.0f - c_DeformRamp) {
            deform = 1.0f - (time - (1.0f - c_DeformRamp)) / c_DeformRamp;
        }
        for (ICrepeMesh* mesh : meshes) {
            mesh->SetDeform(deform, time);
        }
        engine::Transform* container = GetSpreadContainer();
        // Only the x angle is animated; y and z are written as 0 every frame, so any other turn of
        // the container is lost during a flip.
        container->SetEulerAngles(
            {engine::Mathf::Lerp(_From, _To, m_FlipRotCurve.Evaluate(time)), 0.0f, 0.0f});
        engine::Vector3 position = container->GetLocalPosition();
        // The toss is measured from a local height of 0, so the crepe lands back in the pan only
        // if the height curve returns to 0 at its end. The container's x and z are kept.
        position.y = engine::Mathf::Lerp(0.0f, m_FlipHeight, m_FlipHeightCurve.Evaluate(time));
        container->SetLocalPosition(position);
        co_await engine::NextFrame{};
    }

    // The last step can carry time past 1: at 1.01 the ramp gives about -0.1 instead of 0. This
    // leaves the pieces exactly flat at the end of the flip.
    for (ICrepeMesh* mesh : GetCrepeMeshes()) {
        mesh->SetDeform(0.0f, 1.0f);
    }
    SpawnEffect(m_CrepeShockwaveFX);
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    if (GameManager* game = m_GameManager.Get()) {
        game->DoHaptic(engine::HapticKind::HeavyImpact);
    }
    co_await engine::WaitSeconds{c_LandingWait};
    // Cleared before the callback runs, so the callback sees the flip as finished and may start
    // the next one.
    m_IsFlipping = false;
    if (_OnEnded) {
        _OnEnded();
    }
}

// Collects each object before destroying its crepe-mesh component. The entries stay in
// m_CrepeMeshes but read empty once the components are gone, so a later Clear passes over them and
// leaves the objects on the plate alone. With no plate in the scene an error is logged and
// _OnEnded does not run.
void CookingContainer::SendToService(std::function<void()> _OnEnded) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(m_CrepeMeshes.size());
    for (ICrepeMesh* mesh : GetCrepeMeshes()) {
        engine::Behaviour* behaviour = mesh->GetBehaviour();
        objects.push_back(behaviour->GetGameObject());
        engine::Object::Destroy(behaviour); // the object keeps its mesh and renderer
    }
    if (ServiceContainer* plate = m_ServiceContainer.Get()) {
        plate->Appear(objects, std::move(_OnEnded));
    } else {
        engine::Log::Error("CookingContainer: the scene has no plate to serve on");
    }
}

void CookingContainer::Clear() {
    // Goes over the list itself, skipping the entries whose component is gone, such as pieces
    // already served.
    for (const engine::Ref<ICrepeMesh>& mesh : m_CrepeMeshes) {
        if (mesh) {
            engine::Object::Destroy(mesh->GetBehaviour()->GetGameObject());
        }
    }
    m_CrepeMeshes.clear();
}

void CookingContainer::EnableCleaner() {
    Cleaner* cleaner = m_Cleaner.Get();
    if (cleaner == nullptr) {
        engine::Log::Error("CookingContainer: the pan has no sponge (m_Cleaner); it cannot be cleaned");
        return;
    }
    // Awake switched this object off, so it is activated before the run starts.
    cleaner->GetGameObject()->SetActive(true);
    // Without a dirt layer the sponge still follows the drag, but it paints nothing and never
    // reports the pan clean.
    cleaner->Play(m_PaintSurface.Get());
}

void CookingContainer::EnableCleaningSurface() {
    if (PaintSurface* surface = m_PaintSurface.Get()) {
        surface->Play();
    } else {
        engine::Log::Error("CookingContainer: the pan has no dirt layer (m_PaintSurface)");
    }
}

// Called from the sponge's own Update when it passes the clean threshold. The sponge is stopped
// before it shrinks, so it no longer moves or paints meanwhile. The shrinking and the sparkles are
// separate routines that overlap: about 0.25 s against 1.75 s.
void CookingContainer::OnCleaningDone() {
    if (PaintSurface* surface = m_PaintSurface.Get()) {
        surface->Stop();
    }
    if (Cleaner* cleaner = m_Cleaner.Get()) {
        cleaner->Stop();
        cleaner->Disappear();
    }
    StartRoutine(CleanFXSequence());
}

// The game manager is told last, after the sparkles have played for their full time and been asked
// to stop.
engine::Routine CookingContainer::CleanFXSequence() {
    for (const engine::Ref<engine::ParticleSystem>& effect : m_CleanFXs) {
        if (effect) {
            effect->Play();
        }
    }
    co_await engine::WaitSeconds{c_CleanFXDuration};
    for (const engine::Ref<engine::ParticleSystem>& effect : m_CleanFXs) {
        if (effect) {
            effect->Stop();
        }
    }
    if (GameManager* game = m_GameManager.Get()) {
        game->OnCleaningDone();
    }
}

// A draw of 1 takes the right side, anything else the left. If the chosen side is not set the
// result is null and no bubble shows, even when the other side exists.
CrepeFeedback* CookingContainer::PickFeedback() const {
    return engine::Random::Range(0, 2) == 1 ? m_RightFeedback.Get() : m_LeftFeedback.Get();
}

void CookingContainer::PlayGoodFeedback() {
    if (CrepeFeedback* feedback = PickFeedback()) {
        // Cuts off a bubble still playing on this side before the new one starts. The other side
        // is not touched, so bubbles can show on both sides at once.
        feedback->Stop();
        feedback->PlayGood();
    }
}

void CookingContainer::PlayBadFeedback() {
    if (CrepeFeedback* feedback = PickFeedback()) {
        feedback->Stop();
        feedback->PlayBad();
    }
}

} // namespace crepe
