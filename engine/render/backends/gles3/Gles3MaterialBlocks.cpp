// Writing material parameters into uniform buffers in the layout GL reported for the program.
#include "engine/render/backends/gles3/Gles3MaterialBlocks.h"

#include <cstring>

namespace engine::gles3 {

namespace {

// Fills one uniform buffer per material with the values its program's block expects and binds it
// for drawing. Bind finds or creates the entry for the material, calls Write when the owner,
// program or version differs, and then attaches the buffer to the material binding point. Write
// walks the members GL reported, takes each value from the material or else the shader's default,
// and copies it to the member's byte offset. The entries hold weak references, so Sweep can tell
// which materials are gone and delete their buffers.
constexpr std::string_view c_TilingSuffix = "_ST"; // "_MainTex_ST": tiling in xy, offset in zw

// The value of a vector parameter: the tiling and offset of a texture, else a colour.
Vector4 VectorValue(const std::string& _Name, const Shader& _Shader, const Material& _Material) {
    // For "_MainTex_ST" the last three characters are dropped, and the scale and offset of
    // "_MainTex" fill xy and zw.
    if (_Name.ends_with(c_TilingSuffix)) {
        const std::string_view texture =
            std::string_view(_Name).substr(0, _Name.size() - c_TilingSuffix.size());
        return Vector4(_Material.GetTextureScale(texture), _Material.GetTextureOffset(texture));
    }
    if (_Material.HasColor(_Name)) {
        return _Material.GetColor(_Name).ToVector4();
    }
    if (const std::optional<Color> color = _Shader.GetDefaultColor(_Name)) {
        return color->ToVector4();
    }
    // With no value in the material or the shader, the main colour is white and other vectors are
    // zero.
    return _Name == Material::c_MainColorName ? Color::White.ToVector4() : Vector4(0.0f);
}

// The material's own value wins, then the shader's default, then zero. Integer and boolean members
// are read through here as well.
float FloatValue(const std::string& _Name, const Shader& _Shader, const Material& _Material) {
    if (_Material.HasFloat(_Name)) {
        return _Material.GetFloat(_Name);
    }
    return _Shader.GetDefaultFloat(_Name).value_or(0.0f);
}

} // namespace

MaterialBlocks::~MaterialBlocks() {
    for (auto& [key, entry] : m_Entries) {
        glDeleteBuffers(1, &entry.buffer);
    }
}

void MaterialBlocks::Bind(const Program& _Program, const Shader& _Shader,
                          const std::shared_ptr<const Material>& _Material) {
    if (_Program.materialBlockSize == 0) {
        return;
    }
    // A missing key gets an empty entry, whose owner locks to null and so takes the same path as a
    // reused address.
    Entry& entry = m_Entries[_Material.get()];
    if (entry.owner.lock() != _Material) {
        // A new material, or a new one at the address of a destroyed one.
        entry.owner = _Material;
        // Forces a write below, even if the new material's version happens to equal the old one's.
        entry.program = nullptr;
    }
    if (entry.buffer == 0) {
        glGenBuffers(1, &entry.buffer);
    }
    if (entry.program != &_Program || entry.version != _Material->GetVersion()) {
        Write(entry, _Program, _Shader, *_Material);
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, c_MaterialBinding, entry.buffer);
}

void MaterialBlocks::Write(Entry& _Entry, const Program& _Program, const Shader& _Shader,
                           const Material& _Material) {
    // Zeroing first gives padding and skipped members a defined value; the vector is kept between
    // calls to reuse its memory.
    m_Scratch.assign(static_cast<std::size_t>(_Program.materialBlockSize), 0);
    for (const Program::Member& member : _Program.materialMembers) {
        std::uint8_t* target = m_Scratch.data() + member.offset;
        switch (member.type) {
        case GL_FLOAT: {
            const float value = FloatValue(member.name, _Shader, _Material);
            std::memcpy(target, &value, sizeof(value));
            break;
        }
        case GL_INT:
        case GL_BOOL: {
            // A boolean takes four bytes in a uniform block, like an integer. The cast drops the
            // fraction, so 2.7 is stored as 2 and 0.5 as 0, which is false.
            const GLint value = static_cast<GLint>(FloatValue(member.name, _Shader, _Material));
            std::memcpy(target, &value, sizeof(value));
            break;
        }
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            const std::size_t components = member.type == GL_FLOAT_VEC2   ? 2
                                           : member.type == GL_FLOAT_VEC3 ? 3
                                                                          : 4;
            const Vector4 value = VectorValue(member.name, _Shader, _Material);
            // Only the declared components are copied: a three-component member takes 12 bytes,
            // and writing 16 could overwrite a float placed right behind it.
            std::memcpy(target, &value.x, components * sizeof(float));
            break;
        }
        default:
            break; // matrices and arrays are not material parameters
        }
    }
    glBindBuffer(GL_UNIFORM_BUFFER, _Entry.buffer);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(m_Scratch.size()), m_Scratch.data(),
                 GL_DYNAMIC_DRAW);
    // Remembering both is what lets the next Bind skip the write.
    _Entry.program = &_Program;
    _Entry.version = _Material.GetVersion();
    ++m_Uploads;
}

void MaterialBlocks::Sweep() {
    std::erase_if(m_Entries, [](auto& _Item) {
        if (!_Item.second.owner.expired()) {
            return false;
        }
        glDeleteBuffers(1, &_Item.second.buffer);
        return true;
    });
}

void MaterialBlocks::ForgetPrograms() {
    for (auto& [key, entry] : m_Entries) {
        // The buffers themselves stay; the next Bind finds a different program and refills them.
        entry.program = nullptr;
    }
}

} // namespace engine::gles3
