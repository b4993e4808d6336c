// Mesh collider values and its registration for blueprints ("type": "MeshCollider").
#include "engine/physics/MeshCollider.h"

namespace engine {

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
