// Box collider values and its registration for blueprints ("type": "BoxCollider").
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Reflection.h"

namespace engine {

void BoxCollider::Reflect(FieldTable<BoxCollider>& _Table) {
    _Table.Include<Collider>()
        .Field("m_Center", &BoxCollider::m_Center)
        .Field("m_Size", &BoxCollider::m_Size);
}

ENGINE_COMPONENT(BoxCollider);

void BoxCollider::SetCenter(const Vector3& _Center) {
    m_Center = _Center;
    // Called after the store, so anything it triggers that reads GetShape sees the new value.
    // SetSize keeps the same order.
    MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& _Size) {
    m_Size = _Size;
    MarkShapeChanged();
}

// Builds a fresh shape by value from the current fields, so a copy taken earlier does not follow
// later setter calls.
ColliderShape BoxCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = m_Center;
    shape.size = m_Size;
    return shape;
}

} // namespace engine
