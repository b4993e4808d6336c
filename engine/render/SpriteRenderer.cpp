// The quad and material of SpriteRenderer.
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Reflection.h"

#include <array>

namespace engine {

// Supplies the two things needed to draw a sprite: a material carrying its texture and colour, and
// a quad carrying its shape. GetMaterial refreshes the material on every call, while GetQuadMesh
// keeps its quad until the sprite pointer or a flip differs from the remembered ones. The colour
// lives only in the material, so changing it never rebuilds the quad.
void SpriteRenderer::Reflect(FieldTable<SpriteRenderer>& _Table) {
    _Table.Field("m_Sprite", &SpriteRenderer::m_Sprite)
        .Field("m_Color", &SpriteRenderer::m_Color)
        .Field("m_FlipX", &SpriteRenderer::m_FlipX)
        .Field("m_FlipY", &SpriteRenderer::m_FlipY)
        .Field("m_SortingOrder", &SpriteRenderer::m_SortingOrder)
        .Field("m_SharedMaterial", &SpriteRenderer::m_SharedMaterial);
}

ENGINE_COMPONENT(SpriteRenderer);

const std::shared_ptr<Material>& SpriteRenderer::GetMaterial() {
    if (!m_Instance) {
        m_Instance = m_SharedMaterial ? m_SharedMaterial->CreateInstance()
                                      : std::make_shared<Material>(std::string(c_DefaultShaderName));
    }
    // Written on every call, so later changes of colour or sprite arrive here; a main colour or
    // main texture set directly on the instance is overwritten by the next call.
    m_Instance->SetColor(m_Color);
    m_Instance->SetTexture(Material::c_MainTextureName,
                           m_Sprite ? std::shared_ptr<const Texture>(m_Sprite->GetTexture()) : nullptr);
    return m_Instance;
}

std::shared_ptr<const Mesh> SpriteRenderer::GetQuadMesh() {
    if (!m_Sprite) {
        return nullptr;
    }
    if (m_Quad && m_QuadSprite == m_Sprite && m_QuadFlipX == m_FlipX && m_QuadFlipY == m_FlipY) {
        return m_Quad;
    }
    const Vector2 size = m_Sprite->GetRectSize() / m_Sprite->GetPixelsPerUnit();
    // Puts the pivot at the object's origin. A 200x100 rectangle at 100 pixels per unit is 2x1
    // units; with a centred pivot it spans (-1, -0.5) to (1, 0.5).
    const Vector2 min = -m_Sprite->GetPivot() * size;
    const Vector2 max = min + size;
    Vector2 uvMin = m_Sprite->GetUvMin();
    Vector2 uvMax = m_Sprite->GetUvMax();
    // Flipping swaps texture coordinates rather than corners, so the quad keeps its place around
    // the pivot and its winding.
    if (m_FlipX) {
        std::swap(uvMin.x, uvMax.x);
    }
    if (m_FlipY) {
        std::swap(uvMin.y, uvMax.y);
    }
    const std::array<Vector3, 4> vertices{Vector3(min.x, min.y, 0.0f), Vector3(max.x, min.y, 0.0f),
                                          Vector3(max.x, max.y, 0.0f), Vector3(min.x, max.y, 0.0f)};
    // Same corner order as the vertices: bottom-left, bottom-right, top-right, top-left.
    const std::array<Vector2, 4> uvs{Vector2(uvMin.x, uvMin.y), Vector2(uvMax.x, uvMin.y),
                                     Vector2(uvMax.x, uvMax.y), Vector2(uvMin.x, uvMax.y)};
    const std::array<Vector3, 4> normals{c_Back, c_Back, c_Back, c_Back};
    // Front faces turn clockwise on screen: these face a camera that looks along +z.
    const std::array<std::uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
    // Each rebuild makes a new mesh, so a quad handed out earlier keeps its old shape.
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices(vertices);
    quad->SetUVs(uvs);
    quad->SetNormals(normals);
    quad->SetTriangles(triangles);
    quad->RecalculateBounds();
    m_Quad = std::move(quad);
    m_QuadSprite = m_Sprite;
    m_QuadFlipX = m_FlipX;
    m_QuadFlipY = m_FlipY;
    return m_Quad;
}

} // namespace engine
