// Glitter sparkles: timing of the pops and placing each sparkle on the batter.
#include "game/pouring/GlitterPopFX.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace crepe {

void GlitterPopFX::Reflect(engine::FieldTable<GlitterPopFX>& _Table) {
    _Table.Field("m_GlitterFX", &GlitterPopFX::m_GlitterFX)
        .Field("m_GlitterFXPopRange", &GlitterPopFX::m_GlitterFXPopRange);
}

ENGINE_COMPONENT(GlitterPopFX);

void GlitterPopFX::Play(std::shared_ptr<const std::vector<engine::Vector3>> _Positions,
                        const engine::Color& _GlitterColor) {
    m_IsPlaying = true;
    m_GlitterFXPositions = std::move(_Positions);
    m_GlitterColor = _GlitterColor;
    m_GlitterFXTime = engine::Time::GetTime();
    m_GlitterFXPopDelay = engine::Random::Range(m_GlitterFXPopRange.x, m_GlitterFXPopRange.y);
}

void GlitterPopFX::RefreshPositions(std::shared_ptr<const std::vector<engine::Vector3>> _Positions) {
    m_GlitterFXPositions = std::move(_Positions);
}

void GlitterPopFX::LateUpdate() {
    const float now = engine::Time::GetTime();
    if (!m_IsPlaying || !(now - m_GlitterFXTime > m_GlitterFXPopDelay)) {
        return;
    }
    m_GlitterFXTime = now;
    m_GlitterFXPopDelay = engine::Random::Range(m_GlitterFXPopRange.x, m_GlitterFXPopRange.y);
    // With no points yet the timing still runs, so the first sparkle does not burst out late.
    if (m_GlitterFXPositions && !m_GlitterFXPositions->empty()) {
        Pop();
    }
}

void GlitterPopFX::Pop() {
    const auto& positions = *m_GlitterFXPositions;
    const engine::Vector3 local =
        positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(positions.size())))];
    ++m_PopCount;
    if (!m_GlitterFX.IsValid()) {
        return;
    }
    engine::GameObject* sparkle = engine::Instantiate(m_GlitterFX, GetTransform());
    if (sparkle == nullptr) {
        return;
    }
    // The sparkle takes the level's glitter colour, whether it is a particle burst or a plain mesh.
    if (auto* particles = sparkle->GetComponent<engine::ParticleSystem>()) {
        particles->SetStartColor(m_GlitterColor);
    } else if (auto* renderer = sparkle->GetComponent<engine::MeshRenderer>()) {
        renderer->GetMaterial()->SetColor(m_GlitterColor);
    }
    engine::Transform* transform = sparkle->GetTransform();
    transform->SetLocalPosition(local);
    transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform->SetPosition(transform->GetPosition() + engine::c_Up * c_PopHeight);
}

} // namespace crepe
