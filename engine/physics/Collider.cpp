// Registration of colliders with the physics world as they are enabled and disabled.
#include "engine/physics/Collider.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Ties a collider's enabled state to its membership of the physics world: enabling adds it,
// disabling removes it, and changes in between only mark its body for rebuilding.
void Collider::Reflect(FieldTable<Collider>& _Table) {
    _Table.Field("m_IsTrigger", &Collider::m_IsTrigger);
}

void Collider::SetTrigger(bool _IsTrigger) {
    if (m_IsTrigger != _IsTrigger) {
        m_IsTrigger = _IsTrigger;
        MarkShapeChanged();
    }
}

int Collider::GetLayer() const {
    return GetGameObject()->GetLayer();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    auto* rigidbody = GetComponent<Rigidbody>();
    // A disabled or inactive rigidbody counts as none.
    return (rigidbody != nullptr && rigidbody->IsActiveAndEnabled()) ? rigidbody : nullptr;
}

void Collider::MarkShapeChanged() {
    // Without a body there is nothing to mark; enabling the collider later reads its current
    // values.
    if (m_Body != nullptr) {
        PhysicsWorld::Get().OnShapeChanged(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(*this);
}

} // namespace engine
