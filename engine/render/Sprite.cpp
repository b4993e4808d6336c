// Sprite data and its asset loader for PNG files (size only: decoding is the renderer's business).
#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

// Turns a PNG path into a sprite that covers the whole picture. A static initialiser registers
// LoadSpriteAsset for the Sprite type; the loader reads the file and passes its bytes to FromPng,
// which checks the header and builds a Texture from path and size alone. The UV getters later
// divide the pixel rectangle by that texture's size.
constexpr std::array<unsigned char, 8> c_PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t c_PngHeaderBytes = 24; // signature, IHDR length and tag, width, height
constexpr const char* c_PngExtension = ".png";

// Shifts in four bytes, highest first: 00 00 01 00 gives 256. The caller must make sure that four
// bytes exist at _Offset.
std::uint32_t ReadBigEndian32(const std::string& _Bytes, std::size_t _Offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast, a byte of 0x80 or more could be sign-extended where char is signed and
        // overwrite the higher bits.
        value = (value << 8) | static_cast<unsigned char>(_Bytes[_Offset + i]);
    }
    return value;
}

std::shared_ptr<Sprite> LoadSpriteAsset(const std::string& _Path) {
    // "Textures/Button" and "Textures/Button.png" read the same file, and both name the sprite
    // "Button".
    const std::string file = _Path.ends_with(c_PngExtension) ? _Path : _Path + c_PngExtension;
    const std::string bytes = Assets::ReadFile(file, file);
    std::shared_ptr<Sprite> sprite = Sprite::FromPng(bytes, file, file);
    sprite->SetName(std::filesystem::path(_Path).stem().string());
    return sprite;
}

// The flag exists only so that its initialiser runs the registration during static initialisation.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<Sprite>(&LoadSpriteAsset);
    return true;
}();

} // namespace

Sprite::Sprite(std::shared_ptr<Texture> _Texture) : m_Texture(std::move(_Texture)) {
    if (m_Texture) {
        // Without a texture the rectangle stays empty at size zero.
        m_RectSize = glm::vec2(m_Texture->GetWidth(), m_Texture->GetHeight());
    }
}

Sprite::Sprite(std::shared_ptr<Texture> _Texture, glm::vec2 _RectPosition, glm::vec2 _RectSize,
               glm::vec2 _Pivot)
    : m_Texture(std::move(_Texture)), m_RectPosition(_RectPosition), m_RectSize(_RectSize), m_Pivot(_Pivot) {}

// The size check prevents a division by zero. A 32x64 rectangle at (32, 0) in a 128x64 texture
// runs from (0.25, 0) here to (0.5, 1) in GetUvMax.
glm::vec2 Sprite::GetUvMin() const {
    if (!m_Texture || m_Texture->GetWidth() <= 0 || m_Texture->GetHeight() <= 0) {
        return glm::vec2(0.0f);
    }
    return m_RectPosition / glm::vec2(m_Texture->GetWidth(), m_Texture->GetHeight());
}

glm::vec2 Sprite::GetUvMax() const {
    if (!m_Texture || m_Texture->GetWidth() <= 0 || m_Texture->GetHeight() <= 0) {
        return glm::vec2(0.0f);
    }
    return (m_RectPosition + m_RectSize) / glm::vec2(m_Texture->GetWidth(), m_Texture->GetHeight());
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::string& _Bytes, const std::string& _Path,
                                        const std::string& _DisplayName) {
    // The length test comes first, so the later reads, which end at byte 23, stay inside the data.
    // "IHDR" follows the 8 signature bytes and a 4-byte length.
    bool valid = _Bytes.size() >= c_PngHeaderBytes && _Bytes.compare(12, 4, "IHDR") == 0;
    for (std::size_t i = 0; valid && i < c_PngSignature.size(); ++i) {
        valid = static_cast<unsigned char>(_Bytes[i]) == c_PngSignature[i];
    }
    if (!valid) {
        throw LoadError(_DisplayName + ": not a PNG image");
    }
    const std::uint32_t width = ReadBigEndian32(_Bytes, 16);
    const std::uint32_t height = ReadBigEndian32(_Bytes, 20);
    // A side of 65536 still passes. The limit also keeps both values within int for the casts
    // below.
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) {
        throw LoadError(_DisplayName + ": PNG image of impossible size " + std::to_string(width) + "x" +
                        std::to_string(height));
    }
    auto texture = std::make_shared<Texture>(_Path, static_cast<int>(width), static_cast<int>(height));
    return std::make_shared<Sprite>(std::move(texture));
}

} // namespace engine
