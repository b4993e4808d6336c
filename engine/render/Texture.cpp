// Texture data and its pixel replacement.
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Holds a picture's path, size and optional RGBA bytes, stored row by row without padding.
// SetPixels swaps in a whole buffer and raises the version itself, whereas SetPixel edits bytes in
// place and leaves the version to Apply. Width and height stay fixed through all of these, so
// replacement data must fit the existing size.
Texture::Texture(std::string _Path, int _Width, int _Height, std::vector<std::uint8_t> _Pixels)
    : m_Path(std::move(_Path)), m_Width(_Width), m_Height(_Height), m_Pixels(std::move(_Pixels)) {
    // Tests the member because the parameter has already been moved from.
    assert((m_Pixels.empty() ||
            m_Pixels.size() == static_cast<std::size_t>(m_Width) * m_Height * c_BytesPerPixel) &&
           "Texture: pixel data must be width * height * 4 bytes");
}

void Texture::SetPixels(std::vector<std::uint8_t> _Pixels) {
    assert(_Pixels.size() == static_cast<std::size_t>(m_Width) * m_Height * c_BytesPerPixel &&
           "Texture::SetPixels: pixel data must be width * height * 4 bytes");
    m_Pixels = std::move(_Pixels);
    ++m_Version;
}

namespace {
// Clamping first keeps the result within 0 to 255; 0.5 scales to 127.5 and rounds to 128.
std::uint8_t ToByte(float _Channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(_Channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void Texture::SetPixel(int _X, int _Y, const Color& _Color) {
    assert(_X >= 0 && _X < m_Width && _Y >= 0 && _Y < m_Height && HasPixels() &&
           "Texture::SetPixel: the point must lie inside a texture that holds pixels");
    // The cast makes the whole offset compute in size_t. In a texture 4 wide, point (1, 2) starts
    // at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* pixel = &m_Pixels[(static_cast<std::size_t>(_Y) * m_Width + _X) * c_BytesPerPixel];
    pixel[0] = ToByte(_Color.r);
    pixel[1] = ToByte(_Color.g);
    pixel[2] = ToByte(_Color.b);
    pixel[3] = ToByte(_Color.a);
}

Color Texture::GetPixel(int _X, int _Y) const {
    assert(_X >= 0 && _X < m_Width && _Y >= 0 && _Y < m_Height && HasPixels() &&
           "Texture::GetPixel: the point must lie inside a texture that holds pixels");
    const std::uint8_t* pixel = &m_Pixels[(static_cast<std::size_t>(_Y) * m_Width + _X) * c_BytesPerPixel];
    constexpr float c_Scale = 1.0f / 255.0f;
    // A stored 0.5 comes back as 128 / 255, about 0.502, so a round trip is close but not exact.
    return {pixel[0] * c_Scale, pixel[1] * c_Scale, pixel[2] * c_Scale, pixel[3] * c_Scale};
}

} // namespace engine
