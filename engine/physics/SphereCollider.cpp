// Sphere collider values and its registration for blueprints ("type": "SphereCollider").
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Reflection.h"

namespace engine {

// Holds a sphere's centre and radius and describes them as a ColliderShape; both setters store the
// value first and then call MarkShapeChanged.
void SphereCollider::Reflect(FieldTable<SphereCollider>& _Table) {
    _Table.Include<Collider>()
        .Field("m_Center", &SphereCollider::m_Center)
        .Field("m_Radius", &SphereCollider::m_Radius);
}

ENGINE_COMPONENT(SphereCollider);

void SphereCollider::SetCenter(const Vector3& _Center) {
    m_Center = _Center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float _Radius) {
    m_Radius = _Radius;
    MarkShapeChanged();
}

// Centre and radius go out as stored, in local space; the object's scale is not applied here.
ColliderShape SphereCollider::GetShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = m_Center;
    shape.radius = m_Radius;
    return shape;
}

} // namespace engine
