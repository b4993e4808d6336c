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

constexpr std::string_view c_Signature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t c_ChunkOverhead = 12; // length, type and CRC around a chunk's data

// Every chunk, up to the end marker, lies within the bytes: the decoder sizes its buffers by the lengths
// the chunks declare, so a few bytes claiming gigabytes of image data would be allocated first.
bool ChunksFit(std::string_view _Bytes) {
    std::size_t offset = c_Signature.size();
    while (_Bytes.size() - offset >= c_ChunkOverhead) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            length = length << 8 | static_cast<unsigned char>(_Bytes[offset + i]);
        }
        if (length > _Bytes.size() - offset - c_ChunkOverhead) {
            return false;
        }
        if (_Bytes.substr(offset + 4, 4) == "IEND") {
            return true;
        }
        offset += c_ChunkOverhead + length;
    }
    return false;
}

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
    // Only PNG reaches the decoder: the library's other decoders (JPEG above all) write out of bounds on
    // hostile files, and the game ships nothing else. A few bytes can claim an image of gigabytes: the
    // size is checked before anything is decoded.
    if (!_Bytes.starts_with(c_Signature) || !ChunksFit(_Bytes) ||
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(_Bytes.data()),
                              static_cast<int>(_Bytes.size()), &width, &height, &channels) == 0 ||
        width <= 0 || height <= 0 || width > c_MaxDimension || height > c_MaxDimension) {
        return std::nullopt;
    }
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
