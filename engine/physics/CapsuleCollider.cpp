// Capsule collider values and its registration for blueprints ("type": "CapsuleCollider").
#include "engine/physics/CapsuleCollider.h"

namespace engine {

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
    shape.direction = static_cast<int>(m_Direction);
    return shape;
}

} // namespace engine
