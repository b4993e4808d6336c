// Mesh collider values and its registration for blueprints ("type": "MeshCollider").
#include "engine/physics/MeshCollider.h"

#include "engine/assets/Reflection.h"

namespace engine {

void MeshCollider::Reflect(FieldTable<MeshCollider>& _Table) {
    _Table.Include<Collider>().Field("m_SharedMesh", &MeshCollider::m_SharedMesh);
}

ENGINE_COMPONENT(MeshCollider);

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> _Mesh) {
    m_SharedMesh = std::move(_Mesh);
    MarkShapeChanged();
}

ColliderShape MeshCollider::GetShape() const {
    ColliderShape shape;
    // The mesh is handed over even without triangles, so that filling it in later is noticed.
    shape.mesh = m_SharedMesh;
    if (m_SharedMesh && m_SharedMesh->GetTriangleCount() > 0) {
        shape.kind = ColliderShape::Kind::Mesh;
    }
    return shape;
}

} // namespace engine
