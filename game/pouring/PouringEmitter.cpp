// PouringEmitter: the jug's drop and rise, the hand-off to its batter, and the drag mode with its probe.
#include "game/pouring/PouringEmitter.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/flow/GameManager.h"
#include "game/pouring/PouringManager.h"

#include <glm/geometric.hpp>
#include <utility>

namespace crepe {

// Moves the batter jug: Appear lowers it over the pan, Disappear lifts it away, and in between
// Play opens a drag mode that Stop closes. While m_IsPlaying is set and m_IsLocked is not, OnMove
// shifts the jug within a circle round the origin, and Update sends a probe down that places the
// marker and reports whether Ground or PouringLock lies below. Pouring and colour are passed on to
// PouringDrop. Appear should have ended before Play, because its move writes the same position as
// a drag.
void PouringEmitter::Reflect(engine::FieldTable<PouringEmitter>& _Table) {
    _Table.Field("m_Model", &PouringEmitter::m_Model)
        .Field("m_PouringDrop", &PouringEmitter::m_PouringDrop)
        .Field("m_NormalProjTexture", &PouringEmitter::m_NormalProjTexture)
        .Field("m_BlockedProjTexture", &PouringEmitter::m_BlockedProjTexture)
        .Field("m_IdleScaleRange", &PouringEmitter::m_IdleScaleRange)
        .Field("m_IdleDuration", &PouringEmitter::m_IdleDuration)
        .Field("m_IdleCurve", &PouringEmitter::m_IdleCurve)
        .Field("m_AppearDuration", &PouringEmitter::m_AppearDuration)
        .Field("m_AppearCurve", &PouringEmitter::m_AppearCurve)
        .Field("m_DisappearDuration", &PouringEmitter::m_DisappearDuration)
        .Field("m_DisappearCurve", &PouringEmitter::m_DisappearCurve)
        .Field("m_MoveRadius", &PouringEmitter::m_MoveRadius)
        .Field("m_CastRadius", &PouringEmitter::m_CastRadius)
        .Field("m_Height", &PouringEmitter::m_Height)
        .Field("m_Proj", &PouringEmitter::m_Proj);
}

ENGINE_COMPONENT(PouringEmitter);

void PouringEmitter::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_PouringManager.Reset(PouringManager::Instance());
    m_GroundLayer = engine::Layers::NameToLayer("Ground");
    m_PouringLockLayer = engine::Layers::NameToLayer("PouringLock");
    // The probe sees these two layers only, so other colliders between jug and pan do not hide the
    // ground.
    m_CollisionMask = engine::Layers::GetMask({"Ground", "PouringLock"});
    m_IsPlaying = false;
    if (engine::GameObject* model = m_Model.Get()) {
        model->SetActive(false);
    }
    ShowMarker(false);
    StartRoutine(IdleCoroutine());
}

void PouringEmitter::ShowMarker(bool _Visible) {
    if (engine::MeshRenderer* marker = m_Proj.Get()) {
        marker->SetEnabled(_Visible);
    }
}

engine::Vector3 PouringEmitter::GroundPoint() const {
    engine::Vector3 g = GetTransform()->GetPosition();
    g.y = 0.0f;
    return g;
}

engine::Vector3 PouringEmitter::GetSpreadPosition() const {
    return GroundPoint();
}

void PouringEmitter::Clear() {
    // Comes first so that an unfinished appear or disappear neither moves the jug again nor runs
    // its callback after the clearing.
    StopAllRoutines();
    if (PouringDrop* drop = m_PouringDrop.Get()) {
        drop->Clear();
    }
    if (engine::GameObject* model = m_Model.Get()) {
        model->SetActive(false);
    }
    if (m_IsPlaying) {
        Stop();
    }
}

void PouringEmitter::Appear(std::function<void()> _OnEnded) {
    StartRoutine(AppearCoroutine(std::move(_OnEnded)));
}

engine::Routine PouringEmitter::AppearCoroutine(std::function<void()> _OnEnded) {
    if (engine::GameObject* model = m_Model.Get()) {
        model->SetActive(true);
    }
    // Taken once, so the path is a straight drop at fixed x and z. With m_Height at 1.5 the jug
    // comes down from 3 to 1.5.
    const engine::Vector3 g = GroundPoint();
    co_await MoveCoroutine(g + engine::Vector3(0, 2.0f * m_Height, 0), g + engine::Vector3(0, m_Height, 0),
                           m_AppearDuration, m_AppearCurve);
    if (_OnEnded) {
        _OnEnded();
    }
}

void PouringEmitter::Disappear(std::function<void()> _OnEnded) {
    StartRoutine(DisappearCoroutine(std::move(_OnEnded)));
}

engine::Routine PouringEmitter::DisappearCoroutine(std::function<void()> _OnEnded) {
    // Cleared before the first wait so that drags and the probe stop at once, not when the jug is
    // out of sight. No change event is sent for this.
    m_IsPlaying = false;
    m_IsSpreadable = false;
    ShowMarker(false);
    const engine::Vector3 g = GroundPoint();
    co_await MoveCoroutine(g + engine::Vector3(0, m_Height, 0), g + engine::Vector3(0, 2.0f * m_Height, 0),
                           m_DisappearDuration, m_DisappearCurve);
    if (engine::GameObject* model = m_Model.Get()) {
        model->SetActive(false);
    }
    if (_OnEnded) {
        _OnEnded();
    }
}

// The parameters are taken by value: they live in the coroutine frame, so a running move keeps its
// path and curve even if the caller's data changes.
engine::Routine PouringEmitter::MoveCoroutine(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                                              engine::AnimationCurve _Curve) {
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        // No final snap: the last eased position stands (the authored curves end on 1).
        if (t >= 1.0f) {
            co_return;
        }
        t = engine::Time::Advance(t, _Duration);
        GetTransform()->SetPosition(
            engine::Mathf::Lerp(_From, _To, _Curve.Evaluate(engine::Mathf::Clamp01(t))));
    }
}

engine::Routine PouringEmitter::IdleCoroutine() {
    engine::MeshRenderer* marker = m_Proj.Get();
    if (marker == nullptr) {
        co_return;
    }
    const float y = marker->GetTransform()->GetLocalScale().y;
    bool forward = true;
    while (true) {
        float t = 0.0f;
        while (t < 1.0f) {
            t = engine::Time::Advance(t, m_IdleDuration);
            const float k = m_IdleCurve.Evaluate(engine::Mathf::Clamp01(t));
            // Every second pass runs the range backwards, so the scale swings between both ends:
            // with a range of (0.9, 1.1) and k = 0.25, a forward pass gives 0.95 and a backward
            // one 1.05.
            const float s = forward ? engine::Mathf::Lerp(m_IdleScaleRange.x, m_IdleScaleRange.y, k)
                                    : engine::Mathf::Lerp(m_IdleScaleRange.y, m_IdleScaleRange.x, k);
            if (engine::MeshRenderer* proj = m_Proj.Get()) {
                proj->GetTransform()->SetLocalScale({s, y, s});
            }
            co_await engine::NextFrame{};
        }
        forward = !forward;
    }
}

void PouringEmitter::PlayPouring(std::function<void()> _OnEnded) {
    if (PouringDrop* drop = m_PouringDrop.Get()) {
        drop->Play(std::move(_OnEnded));
    }
}

void PouringEmitter::StopPouring(std::function<void()> _OnEnded) {
    if (PouringDrop* drop = m_PouringDrop.Get()) {
        drop->Stop(std::move(_OnEnded));
    }
}

void PouringEmitter::SetColor(const engine::Color& _Color) {
    if (PouringDrop* drop = m_PouringDrop.Get()) {
        drop->SetColor(_Color);
    }
}

void PouringEmitter::Play() {
    m_IsPlaying = true;
    // Starting from false makes the first probe that finds Ground send onSpreadableChanged(true),
    // even if the previous drag mode ended over Ground.
    m_IsSpreadable = false;
    ShowMarker(true);
}

void PouringEmitter::Stop() {
    m_IsPlaying = false;
    ShowMarker(false);
}

void PouringEmitter::OnStartMove(engine::Vector3 /*_Pos*/) {
    if (m_IsPlaying && !m_IsLocked) {
        onDragStarted.Invoke();
    }
}

void PouringEmitter::OnMove(engine::Vector3 _Offset) {
    if (!m_IsPlaying || m_IsLocked) {
        return;
    }
    engine::Transform* transform = GetTransform();
    // The drag is a screen-plane movement: its y runs along the pan's z.
    engine::Vector3 position = transform->GetPosition() + engine::Vector3(_Offset.x, 0.0f, _Offset.y);
    engine::Vector3 flat(position.x, 0.0f, position.z);
    const float distance = glm::length(flat);
    // The drag is limited to a circle round the world origin. With m_MoveRadius at 2, a position
    // of x 3, z 4 has distance 5 and is scaled by 0.4 to x 1.2, z 1.6, so the jug slides along the
    // rim.
    if (distance > m_MoveRadius) {
        flat *= m_MoveRadius / distance; // distance > radius >= 0, so never a division by zero
        position = flat + engine::Vector3(0.0f, m_Height, 0.0f);
    }
    transform->SetPosition(position);
}

void PouringEmitter::OnEndMove(engine::Vector3 /*_Pos*/) {}

void PouringEmitter::Update() {
    const GameManager* gameManager = m_GameManager.Get();
    // A missing game manager counts as unlocked. Skipping the probe leaves the marker and the
    // spreadable state untouched for this frame.
    if ((gameManager != nullptr && gameManager->InputLocked()) || !m_IsPlaying || m_IsLocked) {
        return;
    }
    Probe();
}

void PouringEmitter::Probe() {
    // From the working height the sphere travels twice that height: starting at 1.5 it goes down
    // to -1.5, so a surface at y = 0 lies well within reach. Its radius lets a lock zone beside
    // the centre line block the spot too.
    const std::optional<engine::RaycastHit> hit = engine::Physics::SphereCast(
        GetTransform()->GetPosition(), m_CastRadius, engine::c_Down, 2.0f * m_Height, m_CollisionMask);
    if (!hit) {
        // Without a hit the marker, its texture and the state stay as they were, and no event is
        // sent.
        return;
    }
    engine::MeshRenderer* marker = m_Proj.Get();
    if (marker != nullptr) {
        marker->GetTransform()->SetPosition(hit->point + engine::Vector3(0, c_MarkerLift, 0));
    }
    const int layer = hit->GetLayer();
    const auto setTexture = [marker](const std::shared_ptr<engine::Texture>& _Texture) {
        if (marker != nullptr && _Texture) {
            if (const std::shared_ptr<engine::Material>& material = marker->GetMaterial()) {
                material->SetTexture("_MainTex", _Texture);
            }
        }
    };
    if (layer == m_GroundLayer) {
        // The event goes out only on a change, and before the flag is written, so a handler runs
        // while m_IsSpreadable still holds the old value. The texture is set again on each hit.
        if (!m_IsSpreadable) {
            onSpreadableChanged.Invoke(true);
        }
        m_IsSpreadable = true;
        setTexture(m_NormalProjTexture);
    } else if (layer == m_PouringLockLayer) {
        if (m_IsSpreadable) {
            onSpreadableChanged.Invoke(false);
        }
        m_IsSpreadable = false;
        setTexture(m_BlockedProjTexture);
    }
}

} // namespace crepe
