// MeshFilter: holds the mesh that the object's MeshRenderer draws.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    static void Reflect(FieldTable<MeshFilter>& _Table);

    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    // Replaces the mesh; the previous one lives on only while something else still holds it.
    void SetMesh(std::shared_ptr<Mesh> _Mesh) { m_Mesh = std::move(_Mesh); }

private:
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace engine
