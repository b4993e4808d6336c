// Materials and the CPU blend-shape mix of SkinnedMeshRenderer.
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/Reflection.h"

#include <algorithm>

namespace engine {

// Keeps a renderer's own material and its own blended copy of a shared mesh. GetBakedMesh chooses
// between the shared mesh and the private mix, and runs Bake only when the mesh object, its
// version or the weights differ from those noted at the last mix. The weight list grows on demand
// and may be shorter or longer than the mesh's list of shapes, so both read it through
// GetBlendShapeWeight, which answers 0 outside the list.
void SkinnedMeshRenderer::Reflect(FieldTable<SkinnedMeshRenderer>& _Table) {
    _Table.Field("m_SharedMesh", &SkinnedMeshRenderer::m_SharedMesh)
        .Field("m_SharedMaterial", &SkinnedMeshRenderer::m_SharedMaterial)
        .Field("m_BlendShapeWeights", &SkinnedMeshRenderer::m_BlendShapeWeights);
}

ENGINE_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::SetSharedMaterial(std::shared_ptr<Material> _Material) {
    m_SharedMaterial = std::move(_Material);
    // SetMaterial stores into the same pointer, so a material given that way is dropped here too.
    m_Instance.reset();
}

const std::shared_ptr<Material>& SkinnedMeshRenderer::GetMaterial() {
    if (!m_Instance) {
        m_Instance = m_SharedMaterial ? m_SharedMaterial->CreateInstance() : std::make_shared<Material>();
    }
    return m_Instance;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int _Index) const {
    return _Index >= 0 && static_cast<std::size_t>(_Index) < m_BlendShapeWeights.size()
               ? m_BlendShapeWeights[static_cast<std::size_t>(_Index)]
               : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int _Index, float _Weight) {
    if (_Index < 0) {
        return;
    }
    if (static_cast<std::size_t>(_Index) >= m_BlendShapeWeights.size()) {
        // Skipped shapes start at zero: index 3 on an empty list gives {0, 0, 0, weight}.
        m_BlendShapeWeights.resize(static_cast<std::size_t>(_Index) + 1, 0.0f);
    }
    m_BlendShapeWeights[static_cast<std::size_t>(_Index)] = _Weight;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::GetBakedMesh() {
    if (!m_SharedMesh) {
        return nullptr;
    }
    const int shapes = m_SharedMesh->GetBlendShapeCount();
    bool weighted = false;
    for (int i = 0; i < shapes && !weighted; ++i) {
        // Only the mesh's own shapes count; a weight stored beyond them does not force a mix.
        weighted = GetBlendShapeWeight(i) != 0.0f;
    }
    if (!weighted) {
        return m_SharedMesh;
    }
    // The pointer catches a swapped mesh, the version a change inside the same one. m_BakedFrom
    // keeps its mesh alive, so a new mesh cannot turn up at the same address and pass for the old
    // one.
    const bool stale = m_Baked == nullptr || m_BakedFrom != m_SharedMesh ||
                       m_BakedVersion != m_SharedMesh->GetVersion() || m_BakedWeights != m_BlendShapeWeights;
    if (stale) {
        Bake();
    }
    return m_Baked;
}

// Needs a shared mesh, which GetBakedMesh has checked. Works on copies of the vertices and
// normals, because other users of the shared mesh must not see the mix.
void SkinnedMeshRenderer::Bake() {
    const Mesh& source = *m_SharedMesh;
    const std::size_t count = source.GetVertexCount();
    std::vector<Vector3> vertices = source.GetVertices();
    std::vector<Vector3> normals = source.GetNormals();
    bool normalsMoved = false;
    const auto& shapes = source.GetBlendShapes();
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        // Weight 50 becomes 0.5, so a delta of (0, 2, 0) moves its vertex by (0, 1, 0).
        const float weight = GetBlendShapeWeight(static_cast<int>(k)) / c_FullWeight;
        const Mesh::BlendShape& shape = shapes[k];
        // The loops below index the deltas up to the vertex count, so a shape of another length is
        // left out.
        if (weight == 0.0f || shape.deltaVertices.size() != count) {
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i] += shape.deltaVertices[i] * weight;
        }
        if (shape.deltaNormals.size() == count && normals.size() == count) {
            for (std::size_t i = 0; i < count; ++i) {
                normals[i] += shape.deltaNormals[i] * weight;
            }
            normalsMoved = true;
        }
    }
    if (normalsMoved) {
        // Adding deltas changes the length of a normal, so each is scaled back to 1; a zero normal
        // stays as it is to avoid dividing by zero.
        for (Vector3& normal : normals) {
            const float length = glm::length(normal);
            normal = length > 0.0f ? normal / length : normal;
        }
    }
    // Later mixes refill the same Mesh object, so a pointer handed out earlier shows the new mix.
    if (m_Baked == nullptr) {
        m_Baked = std::make_shared<Mesh>();
    }
    // Triangles first go so that any vertex count is accepted, then everything is set again.
    m_Baked->Clear();
    m_Baked->SetVertices(std::move(vertices));
    m_Baked->SetUVs(source.GetUVs());
    m_Baked->SetNormals(normals);
    m_Baked->SetTangents(source.GetTangents());
    m_Baked->SetTriangles(source.GetTriangles());
    m_Baked->RecalculateBounds();
    m_BakedFrom = m_SharedMesh;
    m_BakedVersion = source.GetVersion();
    m_BakedWeights = m_BlendShapeWeights;
}

} // namespace engine
