// Rigidbody values; the body itself lives in the physics world while the component is enabled.
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Keeps a rigidbody's settings and velocities and passes changes on to the physics world while
// m_Body is set. The setters store the value first, so without a body it is simply held in the
// component. Velocities are read from the world while a body exists and from the stored fields
// otherwise.
void Rigidbody::Reflect(FieldTable<Rigidbody>& _Table) {
    _Table.Field("m_Mass", &Rigidbody::m_Mass)
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity);
}

ENGINE_COMPONENT(Rigidbody);

void Rigidbody::SetMass(float _Mass) {
    m_Mass = _Mass;
    if (m_Body != nullptr) {
        PhysicsWorld::Get().OnMotionChanged(*this);
    }
}

void Rigidbody::SetKinematic(bool _IsKinematic) {
    // Unlike the other setters this one stops at an unchanged value, so the world is not told of a
    // motion change that did not happen.
    if (m_IsKinematic == _IsKinematic) {
        return;
    }
    m_IsKinematic = _IsKinematic;
    if (m_Body != nullptr) {
        PhysicsWorld::Get().OnMotionChanged(*this);
    }
}

void Rigidbody::SetUseGravity(bool _UseGravity) {
    m_UseGravity = _UseGravity;
    if (m_Body != nullptr) {
        PhysicsWorld::Get().OnMotionChanged(*this);
    }
}

Vector3 Rigidbody::GetVelocity() const {
    return m_Body != nullptr ? PhysicsWorld::Get().GetVelocity(*this).linear : m_Velocity;
}

void Rigidbody::SetVelocity(const Vector3& _Velocity) {
    m_Velocity = _Velocity;
    if (m_Body != nullptr) {
        // The world takes both velocities together: read the current pair and replace one half, or
        // setting the linear part would also overwrite the spin.
        BodyVelocity velocity = PhysicsWorld::Get().GetVelocity(*this);
        velocity.linear = _Velocity;
        PhysicsWorld::Get().SetVelocity(*this, velocity);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return m_Body != nullptr ? PhysicsWorld::Get().GetVelocity(*this).angular : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& _Velocity) {
    m_AngularVelocity = _Velocity;
    if (m_Body != nullptr) {
        BodyVelocity velocity = PhysicsWorld::Get().GetVelocity(*this);
        velocity.angular = _Velocity;
        PhysicsWorld::Get().SetVelocity(*this, velocity);
    }
}

void Rigidbody::AddForce(const Vector3& _Force, ForceMode _Mode) {
    // Without a body, or while kinematic, the force is dropped and not kept for later.
    if (m_Body != nullptr && !m_IsKinematic) {
        PhysicsWorld::Get().AddForce(*this, _Force, _Mode == ForceMode::Impulse);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveRigidbody(*this);
}

} // namespace engine
