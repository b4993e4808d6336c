// ParticleSystem: a CPU particle effect. While playing it emits particles at a rate from a small sphere
// around its object, up its y axis with some spread; each particle flies, fades by its colour over
// lifetime and is drawn as a camera-facing billboard with the "Particle" shader. Particles live in
// world space, so moving the emitter leaves a trail. An effect can remove its object once it is done.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class ParticleSystem final : public Behaviour {
public:
    static constexpr std::string_view c_DefaultShaderName = "Particle";

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f; // radians
        Color color = Color::White;
    };

    static void Reflect(FieldTable<ParticleSystem>& _Table);

    void Awake() override;
    // Advances the effect by the frame time.
    void Update() override;

    // Starts emitting (again): the burst at once, then the rate for the duration (for ever when looping).
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emitting.
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // Emitting or with live particles.
    [[nodiscard]] bool IsAlive() const { return m_IsPlaying || !m_Particles.empty(); }

    // Moves the effect on by _DeltaTime seconds (Update does this with the frame time).
    void Simulate(float _DeltaTime);

    // Particles per second.
    [[nodiscard]] float GetEmissionRate() const { return m_EmissionRate; }
    void SetEmissionRate(float _Rate) { m_EmissionRate = _Rate; }
    [[nodiscard]] float GetStartSize() const { return m_StartSize; }
    void SetStartSize(float _Size) { m_StartSize = _Size; }
    [[nodiscard]] const Color& GetStartColor() const { return m_StartColor; }
    void SetStartColor(const Color& _Color) { m_StartColor = _Color; }
    // Colours drawn for each particle's start (times the start colour); no keys: the start colour.
    void SetRandomStartColor(Gradient _Colors) { m_RandomStartColor = std::move(_Colors); }
    [[nodiscard]] float GetStartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float _Seconds) { m_StartLifetime = _Seconds; }
    [[nodiscard]] float GetStartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(float _Speed) { m_StartSpeed = _Speed; }
    // Off: every particle starts upright (pictures such as symbols), instead of at a random turn.
    [[nodiscard]] bool IsRandomRotation() const { return m_RandomRotation; }
    void SetRandomRotation(bool _Random) { m_RandomRotation = _Random; }
    [[nodiscard]] bool IsDestroyWhenDone() const { return m_DestroyWhenDone; }
    void SetDestroyWhenDone(bool _Destroy) { m_DestroyWhenDone = _Destroy; }

    [[nodiscard]] const std::vector<Particle>& GetParticles() const { return m_Particles; }
    [[nodiscard]] int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }

    // Four vertices per live particle at its centre (UV = corner, tangent = size and turn, colour =
    // tint), in world space; null when there is nothing to draw. Rebuilt at most once per simulation.
    [[nodiscard]] std::shared_ptr<const Mesh> GetMesh();
    // The shared material, or the default particle material.
    [[nodiscard]] std::shared_ptr<const Material> GetMaterial() const;

private:
    void Emit(int _Count);
    [[nodiscard]] Color ColorAt(const Particle& _Particle) const;
    [[nodiscard]] float SizeAt(const Particle& _Particle) const;

    bool m_PlayOnAwake = true;
    bool m_Looping = true;
    float m_Duration = 1.0f;
    float m_EmissionRate = 10.0f;
    int m_Burst = 0;
    int m_MaxParticles = 500;
    float m_StartLifetime = 1.0f;
    float m_StartSpeed = 1.0f;
    float m_StartSize = 0.2f;
    Color m_StartColor = Color::White;
    // With colour keys, each particle's start colour is m_StartColor times this gradient at a random
    // time (a fixed-mode gradient draws among its key colours: confetti).
    Gradient m_RandomStartColor;
    bool m_RandomRotation = true; // false: pictures stay upright (emoji, symbols)
    float m_ShapeRadius = 0.0f;
    float m_Spread = 0.3f; // 0: straight up the object's y axis; 1: any upward direction
    Vector3 m_Gravity{0.0f};
    AnimationCurve m_SizeOverLifetime; // no keys: constant size
    Gradient m_ColorOverLifetime;      // no keys: constant colour
    bool m_DestroyWhenDone = false;
    std::shared_ptr<Material> m_SharedMaterial;

    bool m_IsPlaying = false;
    bool m_HasPlayed = false;
    float m_PlayTime = 0.0f;
    float m_EmitDebt = 0.0f; // fraction of a particle owed to the next frame
    std::vector<Particle> m_Particles;
    std::shared_ptr<Mesh> m_Mesh;
    bool m_MeshIsStale = true;
};

} // namespace engine
