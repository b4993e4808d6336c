// A sprite: a rectangle of a texture with a pivot, as images of the interface and sprite renderers use
// it. Authored as {"asset": "Textures/Name"}, which reads assets/Textures/Name.png (the whole picture).
#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <memory>

namespace engine {

class Sprite : public Asset {
public:
    Sprite() = default;
    // The whole texture, pivot in the middle.
    explicit Sprite(std::shared_ptr<Texture> _Texture);
    // _RectPosition and _RectSize in pixels from the texture's bottom-left; _Pivot as a fraction of the rect.
    Sprite(std::shared_ptr<Texture> _Texture, glm::vec2 _RectPosition, glm::vec2 _RectSize,
           glm::vec2 _Pivot = glm::vec2(0.5f));

    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    [[nodiscard]] glm::vec2 GetRectPosition() const { return m_RectPosition; }
    [[nodiscard]] glm::vec2 GetRectSize() const { return m_RectSize; }
    [[nodiscard]] glm::vec2 GetPivot() const { return m_Pivot; }
    [[nodiscard]] float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float _PixelsPerUnit) { m_PixelsPerUnit = _PixelsPerUnit; }
    // Texture coordinates (0..1) of the rect's bottom-left and top-right corners; zero without a texture.
    [[nodiscard]] glm::vec2 GetUvMin() const;
    [[nodiscard]] glm::vec2 GetUvMax() const;

    // Reads the size of a PNG image from its header; the pixels are left for the renderer to decode.
    // Throws LoadError naming _DisplayName when the bytes are not a PNG image.
    [[nodiscard]] static std::shared_ptr<Sprite> FromPng(const std::string& _Bytes, const std::string& _Path,
                                                         const std::string& _DisplayName);

private:
    std::shared_ptr<Texture> m_Texture;
    glm::vec2 m_RectPosition{0.0f};
    glm::vec2 m_RectSize{0.0f};
    glm::vec2 m_Pivot{0.5f};
    float m_PixelsPerUnit = 100.0f;
};

} // namespace engine
