// A picture as plain data: where it comes from, its size in pixels and, once decoded, its RGBA pixels.
// The renderer uploads it; code that paints into a texture writes the pixels and bumps the version.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    static constexpr int c_BytesPerPixel = 4; // RGBA, 8 bits each

    Texture() = default;
    // _Pixels is either empty (not decoded yet: read _Path) or _Width * _Height * 4 bytes, rows bottom first.
    Texture(std::string _Path, int _Width, int _Height, std::vector<std::uint8_t> _Pixels = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    // Asset path of the image file with its extension ("Textures/Button.png"); empty for made-up textures.
    [[nodiscard]] const std::string& GetPath() const { return m_Path; }
    [[nodiscard]] int GetWidth() const { return m_Width; }
    [[nodiscard]] int GetHeight() const { return m_Height; }
    [[nodiscard]] bool HasPixels() const { return !m_Pixels.empty(); }
    [[nodiscard]] const std::vector<std::uint8_t>& GetPixels() const { return m_Pixels; }
    // Replaces the pixels (size must match); raises the version so an uploaded copy is refreshed.
    void SetPixels(std::vector<std::uint8_t> _Pixels);
    // Writes one pixel (x from the left, y from the bottom row), each channel clamped to 0..1 and rounded
    // to 8 bits. The renderer sees the change only after Apply, so a painter can write many pixels and
    // upload once. The texture must hold pixels and the point must lie inside it.
    void SetPixel(int _X, int _Y, const Color& _Color);
    [[nodiscard]] Color GetPixel(int _X, int _Y) const;
    // Pixels written with SetPixel are uploaded again before the next draw.
    void Apply() { ++m_Version; }
    // Changes once per SetPixels or Apply, so a renderer can tell that its uploaded copy is stale.
    [[nodiscard]] std::uint64_t GetVersion() const { return m_Version; }

private:
    std::string m_Path;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
    std::uint64_t m_Version = 0;
};

} // namespace engine
