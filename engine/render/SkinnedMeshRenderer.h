// SkinnedMeshRenderer: draws a mesh whose blend shapes are mixed by weights (0 = none, 100 = the full
// shape), as faces and eyebrows move. The mix is done on the CPU, only after a weight or the mesh
// changed. Materials work as on MeshRenderer: the shared one is authored, GetMaterial gives an instance.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer final : public Component {
public:
    // The weight at which a blend shape is applied completely.
    static constexpr float c_FullWeight = 100.0f;

    static void Reflect(FieldTable<SkinnedMeshRenderer>& _Table);

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled) { m_Enabled = _Enabled; }

    [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> _Mesh) { m_SharedMesh = std::move(_Mesh); }

    [[nodiscard]] const std::shared_ptr<Material>& GetSharedMaterial() const { return m_SharedMaterial; }
    // Drops this renderer's instance, so the next GetMaterial copies the new material.
    void SetSharedMaterial(std::shared_ptr<Material> _Material);
    // This renderer's own material, made from the shared one on first use. Never null.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> _Material) { m_Instance = std::move(_Material); }
    [[nodiscard]] const std::shared_ptr<Material>& GetDrawnMaterial() const {
        return m_Instance ? m_Instance : m_SharedMaterial;
    }

    // 0 for a shape that was never weighted.
    [[nodiscard]] float GetBlendShapeWeight(int _Index) const;
    // Negative indices are ignored; weights are not clamped (above 100 exaggerates the shape).
    void SetBlendShapeWeight(int _Index, float _Weight);

    // The mesh as drawn: the shared mesh itself while every weight is zero, else this renderer's mix.
    // Null without a shared mesh.
    [[nodiscard]] std::shared_ptr<const Mesh> GetBakedMesh();

private:
    void Bake();

    bool m_Enabled = true;
    std::shared_ptr<Mesh> m_SharedMesh;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_Instance;
    std::vector<float> m_BlendShapeWeights;

    std::shared_ptr<Mesh> m_Baked;
    std::shared_ptr<const Mesh> m_BakedFrom; // the shared mesh the mix was made from
    std::uint64_t m_BakedVersion = 0;
    std::vector<float> m_BakedWeights;
};

} // namespace engine
