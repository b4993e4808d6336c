// Capsule collider values and its registration for blueprints ("type": "CapsuleCollider").
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Reflection.h"

namespace engine {

// Holds a capsule's centre, radius, height and axis, filled by reflected field name or through
// setters. Each setter stores its value unchecked and calls MarkShapeChanged, which reaches the
// physics world only while the collider has a body there. GetShape copies the current values,
// unscaled, whenever that body is built again.
void CapsuleCollider::Reflect(FieldTable<CapsuleCollider>& _Table) {
    _Table.Include<Collider>()
        .Field("m_Center", &CapsuleCollider::m_Center)
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .Field("m_Direction", &CapsuleCollider::m_Direction);
}

ENGINE_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetCenter(const Vector3& _Center) {
    m_Center = _Center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float _Radius) {
    m_Radius = _Radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float _Height) {
    m_Height = _Height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis _Direction) {
    m_Direction = _Direction;
    MarkShapeChanged();
}

ColliderShape CapsuleCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = m_Center;
    shape.radius = m_Radius;
    shape.height = m_Height;
    // Axis numbers its members as the shape numbers its directions, so the default Axis::Y becomes
    // 1.
    shape.direction = static_cast<int>(m_Direction);
    return shape;
}

} // namespace engine
