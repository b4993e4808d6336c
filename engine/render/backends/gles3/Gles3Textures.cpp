// Texture uploads, the fallback textures and the samplers.
#include "engine/render/backends/gles3/Gles3Textures.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace engine::gles3 {

namespace {

// Keeps one GL texture for each Texture object, found by the object's address. Get checks the
// entry's owner and version and calls Upload when either differs; Upload takes pixels from the
// object or decodes its file, then creates the GL texture or refills the existing one. Sweep drops
// entries whose owner is gone. All of these issue GL calls, as do the constructor and destructor,
// so the context must be current around them.
GLuint CreateTexture(int _Width, int _Height, const std::uint8_t* _Pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _Width, _Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _Pixels);
    // The samplers filter between mip levels; without a full chain the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLuint CreateSampler(GLenum _Wrap) {
    GLuint id = 0;
    glGenSamplers(1, &id);
    // A bound sampler overrides the texture's own filter and wrap settings, so one texture can be
    // tiled in one draw and clamped in another.
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, static_cast<GLint>(_Wrap));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, static_cast<GLint>(_Wrap));
    return id;
}

} // namespace

Textures::Textures() {
    // In DefaultTexture order: white, black, gray, bump (a flat normal).
    constexpr std::array<std::array<std::uint8_t, 4>, 4> c_Colors{
        {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {128, 128, 255, 255}}};
    for (std::size_t i = 0; i < c_Colors.size(); ++i) {
        m_Defaults[i] = CreateTexture(1, 1, c_Colors[i].data());
    }
    m_TilingSampler = CreateSampler(GL_REPEAT);
    m_ClampedSampler = CreateSampler(GL_CLAMP_TO_EDGE);
}

Textures::~Textures() {
    for (auto& [key, entry] : m_Entries) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(static_cast<GLsizei>(m_Defaults.size()), m_Defaults.data());
    glDeleteSamplers(1, &m_TilingSampler);
    glDeleteSamplers(1, &m_ClampedSampler);
}

GLuint Textures::Get(const std::shared_ptr<const Texture>& _Texture, DefaultTexture _Fallback) {
    if (!_Texture) {
        return GetDefault(_Fallback);
    }
    Entry& entry = m_Entries[_Texture.get()];
    if (entry.owner.lock() != _Texture) {
        // A new texture, or a new one at the address of a destroyed one.
        glDeleteTextures(1, &entry.id);
        // Resets id and failed as well, so Upload creates a new GL texture and may report a
        // failure again.
        entry = Entry{_Texture};
        Upload(entry, *_Texture);
    } else if (entry.version != _Texture->GetVersion()) {
        Upload(entry, *_Texture);
    }
    return entry.failed ? GetDefault(_Fallback) : entry.id;
}

void Textures::Upload(Entry& _Entry, const Texture& _Texture) {
    // Stored before the file is tried, so an unreadable texture is not decoded again on each Get,
    // only after its version changes.
    _Entry.version = _Texture.GetVersion();
    const Texture* source = &_Texture;
    std::optional<Texture> decoded;
    if (!_Texture.HasPixels()) {
        const std::optional<std::string> bytes = Assets::ReadText(_Texture.GetPath());
        decoded = bytes ? Png::Decode(*bytes, _Texture.GetPath()) : std::nullopt;
        if (!decoded) {
            if (!_Entry.failed) {
                Log::Error("Renderer: texture '", _Texture.GetPath(), "' cannot be read; drawn plain");
            }
            _Entry.failed = true;
            return;
        }
        source = &*decoded;
    }
    _Entry.failed = false;
    if (_Entry.id == 0) {
        _Entry.id = CreateTexture(source->GetWidth(), source->GetHeight(), source->GetPixels().data());
    } else {
        glBindTexture(GL_TEXTURE_2D, _Entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Redefining level 0 under the same id lets the size change too; the smaller levels must
        // then be rebuilt.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->GetWidth(), source->GetHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, source->GetPixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Fallback textures and failed reads are not counted.
    ++m_Uploads;
}

void Textures::Sweep() {
    std::erase_if(m_Entries, [](auto& _Item) {
        if (!_Item.second.owner.expired()) {
            return false;
        }
        glDeleteTextures(1, &_Item.second.id);
        return true;
    });
}

} // namespace engine::gles3
