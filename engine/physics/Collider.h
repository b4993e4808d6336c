// Collider: the base of every collider component, and its registration with the physics world.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

namespace internal {
struct PhysicsBody;
} // namespace internal

// A collider takes part in queries and the simulation while it is enabled and its object is active; its
// layer is its object's layer and its object's scale scales it. Without a rigidbody on the same object it
// is static (it follows its transform, and queries always see where the transform is now); with one it
// belongs to that rigidbody's body.
class Collider : public Behaviour {
public:
    // The fields every collider has; a collider type lists them with _Table.Include<Collider>().
    static void Reflect(FieldTable<Collider>& _Table);

    // A trigger pushes nothing and is pushed by nothing, but it is still hit by queries and still
    // reports its first contacts. On a rigidbody with several colliders the body passes through things
    // only when all of them are triggers.
    [[nodiscard]] bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool _IsTrigger);

    [[nodiscard]] int GetLayer() const;
    // The enabled rigidbody of the same object, or null when the collider is static.
    [[nodiscard]] Rigidbody* GetAttachedRigidbody() const;
    // True while the collider takes part in queries and the simulation.
    [[nodiscard]] bool IsInWorld() const { return m_Body != nullptr; }

    // The shape in the object's local space, before its scale.
    [[nodiscard]] virtual ColliderShape GetShape() const = 0;

protected:
    // Subclasses call this when a shape value changes, so that the next query or step sees it.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    void OnEnable() final;
    void OnDisable() final;

    bool m_IsTrigger = false;
    internal::PhysicsBody* m_Body = nullptr;
};

} // namespace engine
