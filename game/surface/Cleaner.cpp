// Cleaner: following the drag, painting the footprint, the clean threshold, the spot sparkles and the
// shrinking at the end.
#include "game/surface/Cleaner.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/platform/HapticService.h"
#include "game/flow/GameManager.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/PaintSurface.h"

namespace crepe {

void Cleaner::Reflect(engine::FieldTable<Cleaner>& _Table) {
    _Table.Field("m_ModelTr", &Cleaner::m_ModelTr)
        .Field("m_BubbleFX", &Cleaner::m_BubbleFX)
        .Field("m_Color", &Cleaner::m_Color)
        .Field("m_MoveRadius", &Cleaner::m_MoveRadius)
        .Field("m_Size", &Cleaner::m_Size)
        .Field("m_StartPosition", &Cleaner::m_StartPosition)
        .Field("m_DisappearCurve", &Cleaner::m_DisappearCurve)
        .Field("m_FXTriggerRadius", &Cleaner::m_FXTriggerRadius)
        .Field("m_CleanFXs", &Cleaner::m_CleanFXs);
}

ENGINE_COMPONENT(Cleaner);

void Cleaner::Awake() {
    m_GameManager.Reset(GameManager::Instance());
}

// Resets the whole run, so it can be called again for another wipe. Setting the target to the
// start position keeps the first Update from pulling the sponge toward an old target.
void Cleaner::Play(PaintSurface* _Surface) {
    m_Surface.Reset(_Surface);
    m_IsPlaying = true;
    m_ColorHash = PaintSurface::GetColorHash(m_Color);
    m_Percent = 0.0f;
    // Counting from now means the first haptic tick comes at the earliest 0.1 s into the run.
    m_HapticTime = engine::Time::GetTime();
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(m_StartPosition);
    m_TargetPosition = m_StartPosition;
    // Until the first drag the sponge keeps its present heading.
    m_TargetDirection = transform->GetForward();
    m_CookingContainer.Reset(CookingContainer::Instance());
    // Works on a copy: Update removes spots from it as they fire, while the authored list stays
    // whole for the next Play.
    m_RemCleanFXs = m_CleanFXs;
}

void Cleaner::Stop() {
    m_IsPlaying = false;
    m_RemCleanFXs.clear();
}

void Cleaner::OnStartMove(engine::Vector3 /*_Pos*/) {}

void Cleaner::OnEndMove(engine::Vector3 /*_Pos*/) {}

// Moves only the target; Update brings the sponge after it. The drag's x and y become x and z on
// the pan, so the target keeps the start position's height.
void Cleaner::OnMove(engine::Vector3 _Offset) {
    if (!m_IsPlaying) {
        return;
    }
    const engine::Vector3 v(_Offset.x, 0.0f, _Offset.y);
    // The threshold also keeps normalize away from a zero-length vector.
    if (glm::length(v) > c_MinMove) {
        m_TargetPosition += v;
        m_TargetDirection = glm::normalize(v);
        const float now = engine::Time::GetTime();
        if (now - m_HapticTime > c_HapticInterval) {
            m_HapticTime = now;
            if (GameManager* game = m_GameManager.Get()) {
                game->DoHaptic(engine::HapticKind::LightImpact);
            }
        }
    }
    // Pulls a target outside the circle back to its rim. With the start at the origin and a radius
    // of 1.5, a target at x = 2 becomes x = 1.5.
    engine::Vector3 d = m_TargetPosition - m_StartPosition;
    d.y = 0.0f;
    if (glm::length(d) > m_MoveRadius) {
        m_TargetPosition = m_StartPosition + glm::normalize(d) * m_MoveRadius;
    }
}

void Cleaner::Update() {
    if (!m_IsPlaying) {
        return;
    }
    engine::Transform* transform = GetTransform();
    // The share of the remaining gap closed this frame: at 60 frames per second it is 15 / 60 =
    // 0.25, so the sponge eases in and slows as it nears the target.
    const float follow = c_FollowSpeed * engine::Time::GetDeltaTime();
    transform->SetLocalPosition(engine::Mathf::Lerp(transform->GetLocalPosition(), m_TargetPosition, follow));
    transform->SetRotation(engine::Rotation::Lerp(transform->GetRotation(),
                                                  engine::Rotation::LookRotation(m_TargetDirection), follow));

    PaintSurface* surface = m_Surface.Get();
    if (surface == nullptr) {
        return;
    }
    // The footprint's centre as a flat offset from the surface's position; the surface's rotation
    // and scale are not applied.
    engine::Vector3 p = transform->GetPosition() - surface->GetTransform()->GetPosition();
    p.y = 0.0f;
    surface->DrawRectangle(p, transform->GetForward(), m_Size.x, m_Size.y, m_ColorHash, m_Color);
    m_Percent = surface->GetColorPercent(m_ColorHash);
    // The pan calls back into Stop() on its sponge, which clears m_IsPlaying, so later frames
    // return early and the end is reported once. It also empties the spot list, so the pass below
    // then finds nothing to fire.
    if (m_Percent > c_CleanPercent) {
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            pan->OnCleaningDone(); // stops the sponge
        } else {
            Stop();
        }
    }

    const engine::Vector3 sponge = transform->GetPosition();
    // A spot leaves the list when it fires, so it plays at most once per Play; spots whose effect
    // no longer exists are dropped too. The distance is measured in three dimensions, so height
    // counts.
    std::erase_if(m_RemCleanFXs, [&](const engine::Ref<engine::ParticleSystem>& _Effect) {
        engine::ParticleSystem* effect = _Effect.Get();
        if (effect == nullptr) {
            return true;
        }
        if (glm::distance(effect->GetTransform()->GetPosition(), sponge) < m_FXTriggerRadius) {
            effect->Play();
            return true;
        }
        return false;
    });
}

void Cleaner::Disappear() {
    StartRoutine(DisappearSequence());
}

// Runs over several frames on the sponge's own routine. Without a model it ends after stopping the
// foam.
engine::Routine Cleaner::DisappearSequence() {
    if (engine::ParticleSystem* bubbles = m_BubbleFX.Get()) {
        bubbles->Stop();
    }
    engine::Transform* model = m_ModelTr.Get();
    if (model == nullptr) {
        co_return;
    }
    const engine::Vector3 s0 = model->GetLocalScale();
    const engine::Vector3 s1(c_DisappearScale);
    float t = 0.0f;
    // The last step may carry t past 1: frames of 0.1 s give 0.4, 0.8 and 1.2, so the curve is
    // also evaluated slightly beyond its end.
    while (t < 1.0f) {
        t += c_DisappearSpeed * engine::Time::GetDeltaTime();
        model->SetLocalScale(engine::Mathf::Lerp(s0, s1, m_DisappearCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    model->GetGameObject()->SetActive(false);
}

} // namespace crepe
