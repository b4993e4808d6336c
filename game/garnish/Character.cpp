// The customer's walking, animation triggers, face and camera following.
#include "game/garnish/Character.h"

#include "engine/assets/Blueprint.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/garnish/Mouth.h"
#include "game/pouring/MainCamera.h"

#include <string>

namespace crepe {

ENGINE_COMPONENT(Character);

// Both are defined here because the header only forward-declares TemplateRef, and creating or
// destroying the effect lists needs the full type.
Character::Character() = default;
Character::~Character() = default;

void Character::Reflect(engine::FieldTable<Character>& _Table) {
    _Table.Field("m_Animator", &Character::m_Animator)
        .Field("m_EyeBrowsRenderer", &Character::m_EyeBrowsRenderer)
        .Field("m_EmotionContainer", &Character::m_EmotionContainer)
        .Field("m_Mouth", &Character::m_Mouth)
        .Field("m_RecipeSpot", &Character::m_RecipeSpot)
        .Field("m_Speed", &Character::m_Speed)
        .Field("m_HappyEffects", &Character::m_HappyEffects)
        .NonEmpty()
        .Field("m_AngryEffects", &Character::m_AngryEffects)
        .NonEmpty()
        .Field("m_SurpriseEffects", &Character::m_SurpriseEffects)
        .NonEmpty()
        .Field("m_SadEffects", &Character::m_SadEffects)
        .NonEmpty();
}

void Character::Awake() {
    // A random start keeps a row of customers from breathing in step.
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->Play("Idle", 0, engine::Random::Range(0.0f, 1.0f));
    }
}

void Character::Update() {
    if (!m_FollowCamera) {
        return;
    }
    // The camera stored by PlayFollowCam; without one the character keeps its rotation.
    const MainCamera* camera = m_MainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    engine::Transform* transform = GetTransform();
    glm::vec3 toCamera = camera->GetTransform()->GetPosition() - transform->GetPosition();
    // Dropping the height keeps the character upright: with the camera at (0, 5, 4) and the
    // character at the origin, it faces along (0, 0, 4) instead of leaning back.
    toCamera.y = 0.0f;
    // Right under the camera there is no way to face; keep the current rotation.
    if (glm::dot(toCamera, toCamera) > 0.0f) {
        transform->SetRotation(engine::Rotation::LookRotation(toCamera));
    }
}

void Character::PlayFollowCam() {
    m_FollowCamera = true;
    // Looked up once per call, so following a different camera later takes another call.
    m_MainCamera.Reset(MainCamera::Instance());
}

void Character::StopFollowCam() {
    m_FollowCamera = false;
}

// A missing animator is ignored here, so walking, mouth and eyebrows still work without one.
void Character::SetTrigger(const char* _Name) {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(_Name);
    }
}

// _Duration times the mouth alone; the Talk trigger is set once, at the start.
void Character::PlaySpeak(float _Duration) {
    SetTrigger("Talk");
    StartRoutine(Speak(_Duration));
}

engine::Routine Character::Speak(float _Duration) {
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->PlaySpeak();
    }
    co_await engine::WaitSeconds{_Duration};
    // Fetched again instead of keeping the pointer from before the wait, as the mouth may have
    // gone in the meantime.
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->StopSpeak();
    }
}

void Character::PlayClaim() {
    SetTrigger("Claim");
}

// The walk runs on after this call returns, so the destination is held in a Ref and the callback
// is moved into the routine.
void Character::GoToPos(engine::Transform* _Dest, bool _LookAtDest,
                        std::function<void(Character*)> _OnFinished) {
    SetTrigger("Walk");
    StartRoutine(GoTo(engine::Ref<engine::Transform>(_Dest), _LookAtDest, std::move(_OnFinished)));
}

engine::Routine Character::GoTo(engine::Ref<engine::Transform> _Dest, bool _LookAtDest,
                                std::function<void(Character*)> _OnFinished) {
    engine::Transform* transform = GetTransform();
    if (!_Dest) {
        engine::Log::Error("Character: ", GetGameObject()->GetName(), " was sent to a missing spot");
        co_return;
    }
    // Both ends are read once, so a spot that moves during the walk is not chased.
    const glm::vec3 from = transform->GetPosition();
    const glm::vec3 to = _Dest->GetPosition();
    const float distance = glm::length(to - from);
    // Already there: no way to walk along, and no direction to turn toward.
    const glm::vec3 dir = distance > 0.0f ? (to - from) / distance : glm::vec3(0.0f);
    const glm::quat targetRot =
        distance > 0.0f ? engine::Rotation::LookRotation(dir) : transform->GetRotation();
    float walked = 0.0f;
    while (walked < distance) {
        const float dt = engine::Time::GetDeltaTime();
        // The position comes from the start point and the total walked, so the turning below
        // cannot bend the path. At 3 units per second a 0.02 s frame adds 0.06.
        walked += m_Speed * dt;
        transform->SetPosition(from + dir * walked);
        transform->SetRotation(
            engine::Rotation::Slerp(transform->GetRotation(), targetRot, dt * c_WalkTurnSpeed));
        co_await engine::NextFrame{};
    }
    SetTrigger("Idle");
    // Takes back the overshoot of the last step: over 2 units in steps of 0.06, walked ends at
    // 2.04.
    transform->SetPosition(to);
    // The Ref is tested a second time because many frames may have passed since the first test.
    if (_LookAtDest && _Dest) {
        // Unlike the turn while walking, this one blends from a fixed start rotation, so its
        // duration does not depend on the angle.
        const glm::quat fromRot = transform->GetRotation();
        const glm::quat toRot = _Dest->GetRotation();
        float t = 0.0f;
        while (t < 1.0f) {
            t += engine::Time::GetDeltaTime() * c_ArrivalTurnSpeed;
            transform->SetRotation(engine::Rotation::Slerp(fromRot, toRot, t));
            co_await engine::NextFrame{};
        }
    }
    // Nothing in the routine runs after the callback, so it can send the character on with another
    // GoToPos.
    if (_OnFinished) {
        _OnFinished(this);
    }
}

void Character::PlayCelebration(bool _WithEmoji) {
    // The upper bound is exclusive, as for the index in SpawnEmoji, so this gives Celebration_1 or
    // Celebration_2.
    const std::string trigger = "Celebration_" + std::to_string(engine::Random::Range(1, 3));
    SetTrigger(trigger.c_str());
    // PlayHappy brings the face, the emoji and the onEmotion event together; without _WithEmoji
    // only the animation plays.
    if (_WithEmoji) {
        PlayHappy(true);
    }
}

void Character::PlayHappy(bool _WithEmoji) {
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->SetHappy();
    }
    PlayEmotion(Emotion::HAPPY, c_HappyShape, m_HappyEffects, _WithEmoji);
}

void Character::PlayAngry(bool _WithEmoji) {
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->SetAngry();
    }
    PlayEmotion(Emotion::ANGRY, c_AngryShape, m_AngryEffects, _WithEmoji);
}

void Character::PlaySurprise(bool _WithEmoji) {
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->SetSurprised();
    }
    PlayEmotion(Emotion::SURPRISE, c_SurpriseShape, m_SurpriseEffects, _WithEmoji);
}

void Character::PlaySad(bool _WithEmoji) {
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->SetSad();
    }
    PlayEmotion(Emotion::SAD, c_SadShape, m_SadEffects, _WithEmoji);
}

// The shared part of the four emotions. The eyebrow routine is started but not waited for, so
// listeners of onEmotion hear of the mood while the face is still changing.
void Character::PlayEmotion(Emotion _Emotion, int _Shape, const EffectList& _Effects, bool _WithEmoji) {
    StartRoutine(EyeBrows(_Shape));
    if (_WithEmoji) {
        SpawnEmoji(_Effects);
    }
    onEmotion.Invoke(*this, _Emotion);
}

void Character::SpawnEmoji(const EffectList& _Effects) {
    // An empty list shows no emoji rather than reading past its end.
    if (_Effects.empty()) {
        engine::Log::Warning("Character: ", GetGameObject()->GetName(), " has no emoji for this emotion");
        return;
    }
    const auto& effect =
        _Effects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_Effects.size())))];
    engine::Transform* container = m_EmotionContainer.Get();
    if (engine::GameObject* spawned = engine::Instantiate(effect, container)) {
        // Clears the template's own offset and rotation, so the emoji sits exactly on the
        // container.
        spawned->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        spawned->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

engine::Routine Character::EyeBrows(int _Shape) {
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress as a share of the fade: a 0.03 s frame adds 0.2, so raising takes about five
        // frames.
        t += engine::Time::GetDeltaTime() / c_EyeBrowFadeDuration;
        // Asked for every frame, because the routine spans many frames and the renderer may be
        // missing in any of them.
        if (engine::SkinnedMeshRenderer* brows = m_EyeBrowsRenderer.Get()) {
            brows->SetBlendShapeWeight(_Shape, engine::Mathf::Lerp(0.0f, c_EyeBrowWeight, t));
        }
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{c_EyeBrowHoldDuration};
    // The same fade run backwards, with the Lerp ends swapped.
    t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::GetDeltaTime() / c_EyeBrowFadeDuration;
        if (engine::SkinnedMeshRenderer* brows = m_EyeBrowsRenderer.Get()) {
            brows->SetBlendShapeWeight(_Shape, engine::Mathf::Lerp(c_EyeBrowWeight, 0.0f, t));
        }
        co_await engine::NextFrame{};
    }
    if (Mouth* mouth = m_Mouth.Get()) {
        mouth->SetIdle();
    }
}

} // namespace crepe
