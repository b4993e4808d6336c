// MeshCollider: a static surface made of a mesh's triangles, in the object's local space. Queries hit
// its triangles from either side; it encloses no volume (a sphere wholly inside touches nothing). On a
// rigidbody it must be kinematic: dynamic bodies ignore mesh colliders.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
public:
    static void Reflect(FieldTable<MeshCollider>& _Table);

    // The collider keeps its own reference, so it stays valid when the object's filter gets a new mesh.
    // Edits to the mesh itself are picked up by the next query or step.
    [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> _Mesh);

    [[nodiscard]] ColliderShape GetShape() const override;

private:
    std::shared_ptr<Mesh> m_SharedMesh;
};

} // namespace engine
