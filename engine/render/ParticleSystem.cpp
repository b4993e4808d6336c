// Emission, simulation and the billboard mesh of the CPU particle effect.
#include "engine/render/ParticleSystem.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

// Runs a particle effect on the CPU and turns its live particles into one mesh. Update passes the
// frame time to Simulate, which ages and moves the particles, drops the expired ones and then
// emits new ones through Emit; Play uses Emit as well, for the burst. Once emission has stopped,
// the remaining particles still age and move. Simulate, Emit and Clear mark the mesh stale, and
// GetMesh rebuilds it on the next call that finds particles.
void ParticleSystem::Reflect(FieldTable<ParticleSystem>& _Table) {
    _Table.Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("m_Looping", &ParticleSystem::m_Looping)
        .Field("m_Duration", &ParticleSystem::m_Duration)
        .Field("m_EmissionRate", &ParticleSystem::m_EmissionRate)
        .Field("m_Burst", &ParticleSystem::m_Burst)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles)
        .Field("m_StartLifetime", &ParticleSystem::m_StartLifetime)
        .Field("m_StartSpeed", &ParticleSystem::m_StartSpeed)
        .Field("m_StartSize", &ParticleSystem::m_StartSize)
        .Field("m_StartColor", &ParticleSystem::m_StartColor)
        .Field("m_RandomStartColor", &ParticleSystem::m_RandomStartColor)
        .Field("m_RandomRotation", &ParticleSystem::m_RandomRotation)
        .Field("m_ShapeRadius", &ParticleSystem::m_ShapeRadius)
        .Field("m_Spread", &ParticleSystem::m_Spread)
        .Field("m_Gravity", &ParticleSystem::m_Gravity)
        .Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_DestroyWhenDone", &ParticleSystem::m_DestroyWhenDone)
        .Field("m_SharedMaterial", &ParticleSystem::m_SharedMaterial);
}

ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() {
    if (m_PlayOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::GetDeltaTime());
}

// Restarts the clock and the debt but keeps particles that are still alive, so they count against
// m_MaxParticles when the burst is emitted.
void ParticleSystem::Play() {
    m_IsPlaying = true;
    m_HasPlayed = true;
    m_PlayTime = 0.0f;
    m_EmitDebt = 0.0f;
    Emit(m_Burst);
}

void ParticleSystem::Stop() {
    m_IsPlaying = false;
}

void ParticleSystem::Clear() {
    m_Particles.clear();
    m_MeshIsStale = true;
}

void ParticleSystem::Simulate(float _DeltaTime) {
    const float dt = std::max(_DeltaTime, 0.0f);
    for (Particle& particle : m_Particles) {
        particle.age += dt;
        // Velocity changes before position, so gravity acts within the same step: from rest with
        // gravity -10 and dt 0.1, velocity becomes -1 and the particle moves by -0.1.
        particle.velocity += m_Gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Removal runs before emission so that expired particles free their room under the cap. It
    // also keeps age / lifetime below 1 for ColorAt and SizeAt.
    std::erase_if(m_Particles, [](const Particle& _Particle) { return _Particle.age >= _Particle.lifetime; });

    if (m_IsPlaying) {
        // A rate that is negative or not a number emits nothing rather than a flood.
        const float rate = std::isfinite(m_EmissionRate) ? std::max(m_EmissionRate, 0.0f) : 0.0f;
        float emitTime = dt;
        if (!m_Looping) {
            // A one-shot effect emits only for what is left of its duration: with 1 s, 0.95 s
            // played and dt 0.1, emitTime is 0.05.
            emitTime = std::clamp(m_Duration - m_PlayTime, 0.0f, dt);
        }
        // The fraction carries over, or low rates would round down to nothing: at rate 10 and dt
        // 0.016 each frame adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        m_EmitDebt += rate * emitTime;
        const int count = static_cast<int>(std::floor(m_EmitDebt));
        // The full count is paid off even when Emit has less room, so particles refused by the cap
        // are not made up later.
        m_EmitDebt -= static_cast<float>(count);
        Emit(count);
        m_PlayTime += dt;
        if (!m_Looping && m_PlayTime >= m_Duration) {
            m_IsPlaying = false;
        }
    }
    m_MeshIsStale = true;

    // m_HasPlayed keeps an effect that still waits for its first Play from destroying its object;
    // the last test avoids asking twice.
    if (m_DestroyWhenDone && m_HasPlayed && !IsAlive() && !GetGameObject()->IsDestroyRequested()) {
        Object::Destroy(GetGameObject());
    }
}

void ParticleSystem::Emit(int _Count) {
    const Transform* transform = GetTransform();
    const Vector3 origin = transform->GetPosition();
    const Vector3 up = transform->GetUp();
    const int room = std::max(m_MaxParticles - static_cast<int>(m_Particles.size()), 0);
    const int count = std::min(_Count, room);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin + Random::InsideUnitSphere() * m_ShapeRadius;
        // The random offset tilts the up axis, and dividing by the length keeps the speed at
        // m_StartSpeed whatever the offset. With a spread of 1 the offset can nearly cancel up,
        // and up itself is then used.
        Vector3 direction = up + Random::InsideUnitSphere() * m_Spread;
        const float length = glm::length(direction);
        direction = length > 1e-6f ? direction / length : up;
        particle.velocity = direction * m_StartSpeed;
        // The floor keeps ColorAt and SizeAt from dividing by zero.
        particle.lifetime = std::max(m_StartLifetime, 1e-4f);
        particle.size = m_StartSize;
        particle.rotation = m_RandomRotation ? Random::Range(0.0f, 2.0f * Mathf::c_PI) : 0.0f;
        particle.color = m_StartColor;
        if (!m_RandomStartColor.GetColorKeys().empty()) {
            const Color drawn = m_RandomStartColor.Evaluate(Random::Range(0.0f, 1.0f));
            particle.color = {m_StartColor.r * drawn.r, m_StartColor.g * drawn.g, m_StartColor.b * drawn.b,
                              m_StartColor.a * drawn.a};
        }
        m_Particles.push_back(particle);
    }
    m_MeshIsStale = true;
}

Color ParticleSystem::ColorAt(const Particle& _Particle) const {
    if (m_ColorOverLifetime.GetColorKeys().empty()) {
        return _Particle.color;
    }
    const Color over = m_ColorOverLifetime.Evaluate(_Particle.age / _Particle.lifetime);
    return {_Particle.color.r * over.r, _Particle.color.g * over.g, _Particle.color.b * over.b,
            _Particle.color.a * over.a};
}

float ParticleSystem::SizeAt(const Particle& _Particle) const {
    if (m_SizeOverLifetime.Length() == 0) {
        return _Particle.size;
    }
    return _Particle.size * m_SizeOverLifetime.Evaluate(_Particle.age / _Particle.lifetime);
}

std::shared_ptr<const Mesh> ParticleSystem::GetMesh() {
    // Tested before the cache, since m_Mesh may still hold the mesh of particles that are gone.
    if (m_Particles.empty()) {
        return nullptr;
    }
    if (!m_MeshIsStale && m_Mesh) {
        return m_Mesh;
    }
    static constexpr std::array<Vector2, 4> c_Corners{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1),
                                                      Vector2(0, 1)};
    const std::size_t count = m_Particles.size();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Vector4> tangents;
    std::vector<Vector4> colors;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(count * 4);
    uvs.reserve(count * 4);
    tangents.reserve(count * 4);
    colors.reserve(count * 4);
    triangles.reserve(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const Particle& particle = m_Particles[i];
        const Color color = ColorAt(particle);
        const float size = SizeAt(particle);
        for (const Vector2& corner : c_Corners) {
            vertices.push_back(particle.position);
            uvs.push_back(corner);
            tangents.emplace_back(size, particle.rotation, 0.0f, 0.0f);
            colors.emplace_back(color.r, color.g, color.b, color.a);
        }
        // Each particle owns four consecutive vertices: particle 2 starts at 8 and gets the
        // triangles 8, 9, 10 and 8, 10, 11.
        const auto base = static_cast<std::uint32_t>(i * 4);
        for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            triangles.push_back(base + k);
        }
    }
    // A fresh mesh each rebuild: the previous one may still be held by the frame being drawn.
    m_Mesh = std::make_shared<Mesh>();
    (void)m_Mesh->SetVertices(std::move(vertices));
    (void)m_Mesh->SetUVs(uvs);
    (void)m_Mesh->SetTangents(tangents);
    (void)m_Mesh->SetColors(colors);
    (void)m_Mesh->SetTriangles(std::move(triangles));
    m_Mesh->RecalculateBounds();
    m_MeshIsStale = false;
    return m_Mesh;
}

std::shared_ptr<const Material> ParticleSystem::GetMaterial() const {
    if (m_SharedMaterial) {
        return m_SharedMaterial;
    }
    // Built on the first call that needs it, then shared by the effects that have no material of
    // their own.
    static const std::shared_ptr<const Material> s_Default =
        std::make_shared<Material>(std::string(c_DefaultShaderName));
    return s_Default;
}

} // namespace engine
