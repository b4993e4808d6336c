// Texture data and its pixel replacement.
#include "engine/render/Texture.h"

#include <cassert>

namespace engine {

Texture::Texture(std::string _Path, int _Width, int _Height, std::vector<std::uint8_t> _Pixels)
    : m_Path(std::move(_Path)), m_Width(_Width), m_Height(_Height), m_Pixels(std::move(_Pixels)) {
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

} // namespace engine
