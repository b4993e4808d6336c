// GL textures of Texture objects, uploaded on first use and again after their pixels change, the
// fallback textures and the two samplers (tiling for scene materials, clamped for the interface).
#pragma once

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/Gles3.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace engine::gles3 {

class Textures {
public:
    Textures();
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The GL texture of _Texture (null: the fallback), uploading it when it is new or changed.
    // A texture without pixels is decoded from its file; one that cannot be read draws as _Fallback.
    [[nodiscard]] GLuint Get(const std::shared_ptr<const Texture>& _Texture, DefaultTexture _Fallback);
    [[nodiscard]] GLuint GetDefault(DefaultTexture _Kind) const {
        return m_Defaults[static_cast<std::size_t>(_Kind)];
    }
    [[nodiscard]] GLuint GetTilingSampler() const { return m_TilingSampler; }
    [[nodiscard]] GLuint GetClampedSampler() const { return m_ClampedSampler; }
    [[nodiscard]] int GetUploadCount() const { return m_Uploads; }
    // Deletes the GL textures of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        std::uint64_t version = 0;
        bool failed = false; // the file could not be decoded: draw the fallback, report once
    };

    void Upload(Entry& _Entry, const Texture& _Texture);

    std::unordered_map<const Texture*, Entry> m_Entries;
    std::array<GLuint, 4> m_Defaults{};
    GLuint m_TilingSampler = 0;
    GLuint m_ClampedSampler = 0;
    int m_Uploads = 0;
};

} // namespace engine::gles3
