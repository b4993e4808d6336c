// Shared material and per-renderer instance of MeshRenderer.
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Reflection.h"

namespace engine {

// Keeps the shared material apart from the renderer's own instance, which GetMaterial makes on
// first use and SetSharedMaterial discards.
void MeshRenderer::Reflect(FieldTable<MeshRenderer>& _Table) {
    _Table.Field("m_SharedMaterial", &MeshRenderer::m_SharedMaterial);
}

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> _Material) {
    m_SharedMaterial = std::move(_Material);
    // Without the reset, GetDrawnMaterial would go on returning the instance made from the old
    // material.
    m_Instance.reset();
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (!m_Instance) {
        m_Instance = m_SharedMaterial ? m_SharedMaterial->CreateInstance() : std::make_shared<Material>();
    }
    return m_Instance;
}

} // namespace engine
