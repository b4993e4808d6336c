// MeshCollider: a collider shaped like a mesh. It holds the mesh now; the physics backend builds its
// collision shape from it when physics arrives.
#pragma once

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Component {
public:
    static void Reflect(FieldTable<MeshCollider>& _Table) {
        _Table.Field("m_SharedMesh", &MeshCollider::m_SharedMesh);
    }

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled) { m_Enabled = _Enabled; }

    // The collider keeps its own reference, so it stays valid when the object's filter gets a new mesh.
    [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> _Mesh) { m_SharedMesh = std::move(_Mesh); }

private:
    bool m_Enabled = true;
    std::shared_ptr<Mesh> m_SharedMesh;
};

} // namespace engine
