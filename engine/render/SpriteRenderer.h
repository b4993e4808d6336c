// SpriteRenderer: draws a sprite in the scene as a quad in its object's x-y plane, seen from -z, sized
// by the sprite's rectangle over its pixels per unit and placed around its pivot. The colour tints
// the picture; the material (shared "Sprite" shader unless authored) gets the sprite as "_MainTex".
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer final : public Component {
public:
    static constexpr std::string_view c_DefaultShaderName = "Sprite";

    static void Reflect(FieldTable<SpriteRenderer>& _Table);

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled) { m_Enabled = _Enabled; }

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> _Sprite) { m_Sprite = std::move(_Sprite); }
    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _Color) { m_Color = _Color; }
    [[nodiscard]] bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool _Flip) { m_FlipX = _Flip; }
    [[nodiscard]] bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool _Flip) { m_FlipY = _Flip; }
    // Among transparent things at the same distance, higher orders draw later (on top).
    [[nodiscard]] int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int _Order) { m_SortingOrder = _Order; }

    // This renderer's material, made from the shared one (or the default sprite material) on first
    // use; its "_MainTex" and main colour follow the sprite and the colour when drawn.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial();
    // The quad of the current sprite, rebuilt only when the sprite or a flip changes; null without a
    // sprite.
    [[nodiscard]] std::shared_ptr<const Mesh> GetQuadMesh();

private:
    bool m_Enabled = true;
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::White;
    bool m_FlipX = false;
    bool m_FlipY = false;
    int m_SortingOrder = 0;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_Instance;

    std::shared_ptr<Mesh> m_Quad;
    std::shared_ptr<const Sprite> m_QuadSprite;
    bool m_QuadFlipX = false;
    bool m_QuadFlipY = false;
};

} // namespace engine
