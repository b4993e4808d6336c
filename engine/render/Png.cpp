// PNG decoding and encoding on stb (the code comes from libstb, so no implementation macro here).
#include "engine/render/Png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>
#include <system_error>

namespace engine {

namespace {

// Swaps top-first and bottom-first row order.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* _Pixels, int _Width, int _Height) {
    const std::size_t stride = static_cast<std::size_t>(_Width) * Texture::c_BytesPerPixel;
    std::vector<std::uint8_t> flipped(stride * static_cast<std::size_t>(_Height));
    for (int row = 0; row < _Height; ++row) {
        std::memcpy(flipped.data() + stride * static_cast<std::size_t>(row),
                    _Pixels + stride * static_cast<std::size_t>(_Height - 1 - row), stride);
    }
    return flipped;
}

void AppendBytes(void* _Context, void* _Data, int _Size) {
    static_cast<std::string*>(_Context)->append(static_cast<const char*>(_Data),
                                                static_cast<std::size_t>(_Size));
}

} // namespace

std::optional<Texture> Png::Decode(std::string_view _Bytes, std::string _Path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(_Bytes.data()),
                                            static_cast<int>(_Bytes.size()), &width, &height, &channels,
                                            Texture::c_BytesPerPixel);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rows = FlipRows(pixels, width, height);
    stbi_image_free(pixels);
    return Texture(std::move(_Path), width, height, std::move(rows));
}

std::string Png::Encode(const Texture& _Image) {
    if (!_Image.HasPixels()) {
        return {};
    }
    const std::vector<std::uint8_t> rows =
        FlipRows(_Image.GetPixels().data(), _Image.GetWidth(), _Image.GetHeight());
    std::string bytes;
    stbi_write_png_to_func(&AppendBytes, &bytes, _Image.GetWidth(), _Image.GetHeight(),
                           Texture::c_BytesPerPixel, rows.data(),
                           _Image.GetWidth() * Texture::c_BytesPerPixel);
    return bytes;
}

bool Png::Write(const std::filesystem::path& _File, const Texture& _Image, std::string& _Error) {
    const std::string bytes = Encode(_Image);
    if (bytes.empty()) {
        _Error = "no pixels to write to " + _File.string();
        return false;
    }
    // Through the C library, whose calls set errno: the message says why (a missing folder, no
    // permission, a full disk).
    std::FILE* file = std::fopen(_File.c_str(), "wb");
    if (file == nullptr) {
        _Error = "cannot write " + _File.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        _Error = "cannot write " + _File.string() + ": " +
                 std::generic_category().message(written ? errno : writeError);
        return false;
    }
    return true;
}

} // namespace engine
