// The customer: walks between spots, plays its animator's states (idle, walk, talk, claim, two
// celebrations), shows emotions on its face (an eyebrow blend shape, a mouth picture and, when asked, an
// emoji effect above the head) and can keep turning to face the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
template <class T> class FieldTable;
template <class T> class TemplateRef;
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace crepe {

class MainCamera;
class Mouth;

class Character : public engine::Behaviour {
public:
    enum class Emotion { HAPPY, ANGRY, SURPRISE, SAD };

    // Raised by every customer each time it shows an emotion (celebrations show a happy one), so that
    // the kitchen can answer the customer's mood.
    static inline engine::Event<Character&, Emotion> onEmotion;

    // The eyebrow blend shapes, by index.
    static constexpr int c_SadShape = 0;
    static constexpr int c_AngryShape = 1;
    static constexpr int c_SurpriseShape = 2;
    static constexpr int c_HappyShape = 3;
    // Weight of a raised eyebrow shape, the time it takes to raise or lower it and how long it stays.
    static constexpr float c_EyeBrowWeight = 100.0f;
    static constexpr float c_EyeBrowFadeDuration = 0.15f;
    static constexpr float c_EyeBrowHoldDuration = 1.5f;
    // The final turn of GoToPos lasts a quarter of a second; while walking the character turns toward
    // its way by this share of the remaining angle per second.
    static constexpr float c_ArrivalTurnSpeed = 4.0f;
    static constexpr float c_WalkTurnSpeed = 5.0f;

    Character();
    ~Character() override;

    static void Reflect(engine::FieldTable<Character>& _Table);

    // From now on turns about the vertical every frame to face the scene's camera.
    void PlayFollowCam();
    void StopFollowCam();
    // Talks (animation and moving mouth) for _Duration seconds.
    void PlaySpeak(float _Duration);
    void PlayClaim();
    // Walks to _Dest at m_Speed; when _LookAtDest, then turns in a quarter second to _Dest's rotation.
    // _OnFinished (if set) is called once, at the very end.
    void GoToPos(engine::Transform* _Dest, bool _LookAtDest, std::function<void(Character*)> _OnFinished);
    // One of the two celebrations at random, with a happy face and emoji when _WithEmoji.
    void PlayCelebration(bool _WithEmoji);
    void PlayHappy(bool _WithEmoji);
    void PlayAngry(bool _WithEmoji);
    void PlaySurprise(bool _WithEmoji);
    void PlaySad(bool _WithEmoji);

    [[nodiscard]] engine::Transform* GetRecipeSpot() const { return m_RecipeSpot.Get(); }
    [[nodiscard]] engine::Animator* GetAnimator() const { return m_Animator.Get(); }
    [[nodiscard]] Mouth* GetMouth() const { return m_Mouth.Get(); }
    [[nodiscard]] engine::SkinnedMeshRenderer* GetEyeBrowsRenderer() const {
        return m_EyeBrowsRenderer.Get();
    }
    [[nodiscard]] bool IsFollowingCamera() const { return m_FollowCamera; }

protected:
    void Awake() override;
    void Update() override;

private:
    using EffectList = std::vector<engine::TemplateRef<engine::GameObject>>;

    void PlayEmotion(Emotion _Emotion, int _Shape, const EffectList& _Effects, bool _WithEmoji);
    void SpawnEmoji(const EffectList& _Effects);
    void SetTrigger(const char* _Name);
    engine::Routine Speak(float _Duration);
    engine::Routine EyeBrows(int _Shape);
    engine::Routine GoTo(engine::Ref<engine::Transform> _Dest, bool _LookAtDest,
                         std::function<void(Character*)> _OnFinished);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::SkinnedMeshRenderer> m_EyeBrowsRenderer;
    engine::Ref<engine::Transform> m_EmotionContainer;
    engine::Ref<Mouth> m_Mouth;
    engine::Ref<engine::Transform> m_RecipeSpot;
    float m_Speed = 3.0f; // units per second
    EffectList m_HappyEffects;
    EffectList m_AngryEffects;
    EffectList m_SurpriseEffects;
    EffectList m_SadEffects;

    bool m_FollowCamera = false;
    engine::Ref<MainCamera> m_MainCamera;
};

} // namespace crepe
