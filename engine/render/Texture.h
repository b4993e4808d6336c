// A picture as plain data: where it comes from, its size in pixels and, once decoded, its RGBA pixels.
// The renderer uploads it; code that paints into a texture writes the pixels and bumps the version.
#pragma once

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
    // Changes once per SetPixels, so a renderer can tell that its uploaded copy is stale.
    [[nodiscard]] std::uint64_t GetVersion() const { return m_Version; }

private:
    std::string m_Path;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
    std::uint64_t m_Version = 0;
};

} // namespace engine
