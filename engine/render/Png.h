// PNG files to and from RGBA pixels (Texture), through stb_image and stb_image_write. Pixel rows are
// bottom first in memory, as textures and read-back frames keep them; files store them top first.
#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Png {
public:
    Png() = delete;

    // Wider or taller images are refused: no texture of the game comes near it.
    static constexpr int c_MaxDimension = 8192;

    // A PNG image as 8-bit RGBA; nullopt when the bytes are not one (other formats included), a chunk
    // runs past the end of the bytes, or the image is wider or taller than c_MaxDimension. _Path is kept
    // as the texture's path.
    [[nodiscard]] static std::optional<Texture> Decode(std::string_view _Bytes, std::string _Path = {});
    // The PNG file bytes of an image with pixels; empty when it has none.
    [[nodiscard]] static std::string Encode(const Texture& _Image);
    // Writes the PNG file; false with a message when the image has no pixels or the file cannot be
    // written.
    [[nodiscard]] static bool Write(const std::filesystem::path& _File, const Texture& _Image,
                                    std::string& _Error);
};

} // namespace engine
