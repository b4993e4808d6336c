// The pan: holds every piece of crepe while it cooks, drives the cooking smoke, tosses the crepe in
// the flip and hands it to the plate. It also hosts the cleaning step's entry points.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/SingletonMB.h"
#include "game/garnish/Character.h"
#include "game/garnish/CrepeFeedback.h"
#include "game/garnish/ServiceContainer.h"
#include "game/surface/ICrepeMesh.h"

#include <array>
#include <functional>
#include <vector>

namespace crepe {

class Cleaner;
class GameManager;
class PaintSurface;

class CookingContainer : public SingletonMB<CookingContainer> {
public:
    // The toss bends the crepe from this fraction of the flip on, and unbends over the same span.
    static constexpr float c_DeformRamp = 0.1f;
    // Past this fraction of the flip the crepe shows its other side.
    static constexpr float c_FlipSidePercent = 0.4f;
    // Pause after the landing before the caller hears of it.
    static constexpr float c_LandingWait = 0.75f;
    // How long the sparkles of a clean pan play.
    static constexpr float c_CleanFXDuration = 1.75f;

    static void Reflect(engine::FieldTable<CookingContainer>& _Table);

    // Takes a new piece of crepe: it moves under the spread container, at its origin, unrotated.
    // A mesh already held is not added twice.
    void RegisterCrepeMesh(ICrepeMesh* _CrepeMesh);
    // Forgets a piece; its object is left as it is.
    void UnregisterCrepeMesh(ICrepeMesh* _CrepeMesh);
    // (x, z) of a world point in the spread container's space.
    [[nodiscard]] engine::Vector2 GetWorldToSpreadPos(const engine::Vector3& _Position) const;

    // Starts the smoke at its raw-batter look.
    void StartCooking();
    // Smoke rate, size and colour follow the cooking (0 raw … 1 done), and so does every piece.
    void SetCookingPercent(float _Percent);
    void EndCooking();

    // Tosses the crepe from _From to _To degrees about x; _OnEnded runs 0.75 s after the landing.
    // _SuccessFX adds the jump effect at the start. One flip at a time.
    void Flip(float _From, float _To, bool _SuccessFX, std::function<void()> _OnEnded);
    // Hands the pieces' objects to the plate, without their crepe-mesh components; _OnEnded runs once
    // the plate has them in place.
    void SendToService(std::function<void()> _OnEnded);
    // Destroys the objects of the pieces that still have their component and forgets every piece.
    void Clear();

    // Cleaning step: shows the sponge and starts it wiping the dirt layer.
    void EnableCleaner();
    // Lays fresh dirt over the pan; must run before the sponge's first frame.
    void EnableCleaningSurface();
    // The pan is clean: the dirt layer and the sponge stop, the sponge shrinks away, the sparkles play
    // for a while, then the game manager hears of it.
    void OnCleaningDone();

    // A good or bad bubble on one side of the pan, chosen at random. The level's customer pops one
    // with each happy (good) or angry or sad (bad) face while the crepe is in the pan.
    void PlayGoodFeedback();
    void PlayBadFeedback();

    // The held pieces whose component still exists, in registration order.
    [[nodiscard]] std::vector<ICrepeMesh*> GetCrepeMeshes() const;
    [[nodiscard]] engine::Transform* GetSpreadContainer() const;
    [[nodiscard]] engine::ParticleSystem* GetSmokeEffect() const { return m_SmokeEffect.Get(); }
    [[nodiscard]] bool IsFlipping() const { return m_IsFlipping; }
    [[nodiscard]] Cleaner* GetCleaner() const { return m_Cleaner.Get(); }
    [[nodiscard]] PaintSurface* GetPaintSurface() const { return m_PaintSurface.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FlipSequence(float _From, float _To, std::function<void()> _OnEnded);
    engine::Routine CleanFXSequence();
    void SpawnEffect(const engine::TemplateRef<engine::GameObject>& _Template);
    [[nodiscard]] CrepeFeedback* PickFeedback() const;
    void ApplySmoke(float _Rate, float _Size, const engine::Color& _Color);
    void OnCustomerEmotion(Character& _Character, Character::Emotion _Emotion);

    // Authored.
    engine::Ref<engine::Transform> m_SpreadContainer;
    engine::Ref<engine::ParticleSystem> m_SmokeEffect;
    engine::Ref<CrepeFeedback> m_LeftFeedback;
    engine::Ref<CrepeFeedback> m_RightFeedback;
    engine::TemplateRef<engine::GameObject> m_CrepeJumpFX;
    engine::TemplateRef<engine::GameObject> m_CrepeShockwaveFX;
    std::array<int, 2> m_SmokeCountRange{2, 10};
    engine::Vector2 m_SmokeSizeRange{0.3f, 0.6f};
    engine::Color m_SmokeUndercookedColor = engine::Color::White;
    engine::Color m_SmokeOvercookedColor{0.3f, 0.3f, 0.3f, 1.0f};
    float m_FlipDuration = 1.0f;
    engine::AnimationCurve m_FlipRotCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_FlipHeight = 2.0f;
    engine::AnimationCurve m_FlipHeightCurve;
    engine::Ref<Cleaner> m_Cleaner;
    engine::Ref<PaintSurface> m_PaintSurface;
    std::vector<engine::Ref<engine::ParticleSystem>> m_CleanFXs;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    std::vector<engine::Ref<ICrepeMesh>> m_CrepeMeshes; // a destroyed piece reads empty
    bool m_IsFlipping = false;
    engine::Subscription m_EmotionSubscription;
};

} // namespace crepe
