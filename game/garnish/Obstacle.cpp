// Obstacle: the red tint, the endless eased sweep and the retiring shrink.
#include "game/garnish/Obstacle.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/ObstacleData.h"

#include <utility>

namespace crepe {

ENGINE_COMPONENT(Obstacle);

namespace {
// Fixed steps add up a hair short of a whole second: a motion of N steps ends after exactly N frames.
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);
} // namespace

void Obstacle::Reflect(engine::FieldTable<Obstacle>& _Table) {
    _Table.Field("m_Collider", &Obstacle::m_Collider).Field("m_Renderer", &Obstacle::m_Renderer);
}

void Obstacle::Init(const ObstacleData& _Obstacle, const engine::Vector3& _Direction) {
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        material->SetColor(engine::Color::Red);
        material->SetColor("_EmissionColor", engine::Color::Red * 0.5f);
    }
    m_Duration = _Obstacle.m_MoveDuration;
    const engine::Vector3 anchor = GetTransform()->GetPosition();
    m_From = anchor - _Direction * _Obstacle.m_MoveOffset;
    m_To = anchor + _Direction * _Obstacle.m_MoveOffset;
    m_Curve = _Obstacle.m_MoveCurve;
    m_Sweep.Stop();
    m_Sweep = StartRoutine(SweepRoutine());
}

engine::Routine Obstacle::SweepRoutine() {
    engine::Vector3 from = m_From;
    engine::Vector3 to = m_To;
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        if (t >= c_Done) {
            // The frame that finds the sweep over turns it round; the next one starts back.
            t = 0.0f;
            std::swap(from, to);
            continue;
        }
        // A zero duration would divide by zero: such a sweep takes one frame.
        t = m_Duration > 0.0f ? t + engine::Time::GetDeltaTime() / m_Duration : 1.0f;
        GetTransform()->SetPosition(engine::Mathf::Lerp(from, to, m_Curve.Evaluate(t)));
    }
}

void Obstacle::Stop() {
    if (m_IsStopped) {
        return;
    }
    m_IsStopped = true;
    if (engine::Collider* collider = m_Collider.Get()) {
        collider->SetEnabled(false);
    }
    m_Sweep.Stop();
    StartRoutine(ShrinkRoutine());
}

engine::Routine Obstacle::ShrinkRoutine() {
    const engine::Vector3 from = GetTransform()->GetLocalScale();
    const engine::Vector3 to = from * c_ShrinkScale;
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        if (t >= c_Done) {
            Destroy(GetGameObject());
            co_return;
        }
        t += engine::Time::GetDeltaTime() * c_ShrinkSpeed;
        GetTransform()->SetLocalScale(engine::Mathf::Lerp(from, to, t));
    }
}

} // namespace crepe
