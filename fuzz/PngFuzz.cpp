// Fuzz target: texture loading. Any bytes decode to an image or to nothing; a small image encodes to a
// PNG that decodes to the same pixels. The image decoder is compiled into this target (StbImage.cpp).
#include "engine/render/Png.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>

namespace {
constexpr int c_MaxRoundTripPixels = 1 << 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(_Data), _Size);
    const std::optional<engine::Texture> image = engine::Png::Decode(bytes, "Textures/Fuzz.png");
    if (!image) {
        return 0;
    }
    if (image->GetWidth() <= 0 || image->GetHeight() <= 0 ||
        image->GetPixels().size() != static_cast<std::size_t>(image->GetWidth()) *
                                         static_cast<std::size_t>(image->GetHeight()) *
                                         engine::Texture::c_BytesPerPixel) {
        crepe::fuzz::Fail("an image has a size and all its pixels");
    }
    if (image->GetWidth() * image->GetHeight() <= c_MaxRoundTripPixels) {
        const std::optional<engine::Texture> again = engine::Png::Decode(engine::Png::Encode(*image));
        if (!again || again->GetPixels() != image->GetPixels()) {
            crepe::fuzz::Fail("a small image survives encoding and decoding");
        }
    }
    return 0;
}
