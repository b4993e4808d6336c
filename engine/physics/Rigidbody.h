// Rigidbody: makes the colliders of its own object one moving body, kinematic or dynamic.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine {

namespace internal {
struct PhysicsBody;
} // namespace internal

enum class ForceMode {
    Force,   // mass · units / s², acting during the next physics step
    Impulse, // mass · units / s, changing the velocity at once
};

// Dynamic bodies fall under gravity, are pushed by contacts and move their transform after every physics
// step (fixed steps of 1/60 s in the frame's physics stage); kinematic bodies follow their transform and
// push dynamic bodies out of the way. First contacts with other colliders reach OnCollisionEnter of every
// enabled behaviour of both objects (engine/core/Behaviour.h).
class Rigidbody final : public Behaviour {
public:
    static void Reflect(FieldTable<Rigidbody>& _Table);

    [[nodiscard]] float GetMass() const { return m_Mass; }
    void SetMass(float _Mass);
    [[nodiscard]] bool IsKinematic() const { return m_IsKinematic; }
    // Takes effect at once; a body made kinematic stops where it is.
    void SetKinematic(bool _IsKinematic);
    [[nodiscard]] bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool _UseGravity);

    // Units per second. Only dynamic bodies move by their velocity; a kinematic body reports the speed
    // at which its transform moved it during the last step.
    [[nodiscard]] Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& _Velocity);
    // Radians per second about the axis the vector points along.
    [[nodiscard]] Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& _Velocity);
    // Dynamic bodies only; ignored while kinematic or disabled.
    void AddForce(const Vector3& _Force, ForceMode _Mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    void OnEnable() final;
    void OnDisable() final;

    float m_Mass = 1.0f;
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    // The velocities while no body exists (disabled), handed to the body when it is built.
    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
    internal::PhysicsBody* m_Body = nullptr;
};

} // namespace engine
