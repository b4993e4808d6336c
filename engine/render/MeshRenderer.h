// MeshRenderer: draws the object's MeshFilter mesh with a material. The shared material is the authored
// one, used by every renderer that references it; GetMaterial gives this renderer its own instance so
// that per-object values (colour, cooking state) never leak into other objects.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class MeshRenderer : public Component {
public:
    static void Reflect(FieldTable<MeshRenderer>& _Table);

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled) { m_Enabled = _Enabled; }

    // The authored material, never this renderer's instance.
    [[nodiscard]] const std::shared_ptr<Material>& GetSharedMaterial() const { return m_SharedMaterial; }
    // Assigns a shared material and drops this renderer's instance, so the next GetMaterial copies the
    // new one.
    void SetSharedMaterial(std::shared_ptr<Material> _Material);

    // This renderer's own material: made from the shared material on first use (from a blank material
    // when there is none), then kept. Never null.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial();
    // Uses _Material as this renderer's own material as it is (no copy is made).
    void SetMaterial(std::shared_ptr<Material> _Material) { m_Instance = std::move(_Material); }
    [[nodiscard]] bool HasMaterialInstance() const { return m_Instance != nullptr; }

    // What gets drawn: the instance when there is one, else the shared material (may be null).
    [[nodiscard]] const std::shared_ptr<Material>& GetDrawnMaterial() const {
        return m_Instance ? m_Instance : m_SharedMaterial;
    }

private:
    bool m_Enabled = true;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_Instance;
};

} // namespace engine
