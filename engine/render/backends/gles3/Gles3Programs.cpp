// Compiling and linking shader programs and reading their uniform layout back from GL.
#include "engine/render/backends/gles3/Gles3Programs.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::gles3 {

namespace {

// Turns shader sources into linked GL programs and records where each uniform lives. Programs::Get
// looks the shader up and, on first use, has Build compile both stages, bind the attribute slots,
// link, and pass the result to ReadLayout. ReadLayout connects the uniform blocks to the shared
// binding points, lists the material members with their offsets and gives each 2D sampler its own
// texture unit. Failures are cached with their message, so a broken shader is neither rebuilt nor
// logged again while its entry lasts.
std::string InfoLog(GLuint _Object, bool _IsProgram) {
    GLint length = 0;
    if (_IsProgram) {
        glGetProgramiv(_Object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(_Object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one byte is allocated even when GL reports no log, and the text is later cut at its
    // first terminator.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (_IsProgram) {
        glGetProgramInfoLog(_Object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(_Object, length, nullptr, log.data());
    }
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

// Returns 0 with the compiler's message in _Error, leaving no shader object behind; otherwise the
// caller owns the shader.
GLuint Compile(GLenum _Stage, const std::string& _Source, std::string& _Error) {
    const GLuint shader = glCreateShader(_Stage);
    const char* text = _Source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        _Error = std::string("the ") + (_Stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " part does not compile:\n" + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Samplers of other types get no texture unit from ReadLayout and do not appear in the program's
// list.
bool IsSampler(GLenum _Type) {
    return _Type == GL_SAMPLER_2D;
}

void ReadLayout(Program& _Program) {
    const GLuint id = _Program.id;
    _Program.modelLocation = glGetUniformLocation(id, c_ModelUniform);
    _Program.normalMatrixLocation = glGetUniformLocation(id, c_NormalMatrixUniform);

    const GLuint frameBlock = glGetUniformBlockIndex(id, c_FrameBlockName);
    // GL gives no index for a block the program lacks or does not use, and binding it would be an
    // error.
    if (frameBlock != GL_INVALID_INDEX) {
        glUniformBlockBinding(id, frameBlock, c_FrameBinding);
    }
    const GLuint materialBlock = glGetUniformBlockIndex(id, c_MaterialBlockName);
    if (materialBlock != GL_INVALID_INDEX) {
        glUniformBlockBinding(id, materialBlock, c_MaterialBinding);
        // Without a material block the size stays 0, which makes MaterialBlocks::Bind return at
        // once.
        glGetActiveUniformBlockiv(id, materialBlock, GL_UNIFORM_BLOCK_DATA_SIZE, &_Program.materialBlockSize);
    }

    GLint count = 0;
    GLint longestName = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);
    std::string name(static_cast<std::size_t>(longestName) + 1, '\0');
    // glUniform1i below acts on the program in use, so this one has to be current during the loop.
    glUseProgram(id);
    for (GLuint i = 0; i < static_cast<GLuint>(count); ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, i, static_cast<GLsizei>(name.size()), &length, &size, &type, name.data());
        const std::string uniformName(name.data(), static_cast<std::size_t>(length));
        GLint block = -1;
        GLint offset = 0;
        glGetActiveUniformsiv(id, 1, &i, GL_UNIFORM_BLOCK_INDEX, &block);
        glGetActiveUniformsiv(id, 1, &i, GL_UNIFORM_OFFSET, &offset);
        // Members of the material block are filled through a buffer, so their offset and type are
        // kept instead of a location.
        if (materialBlock != GL_INVALID_INDEX && block == static_cast<GLint>(materialBlock)) {
            _Program.materialMembers.push_back({uniformName, offset, type});
        } else if (block == -1 && IsSampler(type)) {
            // Units follow the order in which GL lists the samplers: the first gets 0, the second
            // 1. They are set once here, and drawing then only binds textures to those units.
            const GLint unit = static_cast<GLint>(_Program.samplers.size());
            glUniform1i(glGetUniformLocation(id, uniformName.c_str()), unit);
            _Program.samplers.push_back({uniformName, unit});
        }
    }
    glUseProgram(0);
}

// Returns null with the reason in _Error if either stage or the link fails, after deleting what
// had been created.
std::unique_ptr<Program> Build(const Shader& _Shader, std::string& _Error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, _Shader.GetVertexSource(), _Error);
    const GLuint fragment =
        vertex != 0 ? Compile(GL_FRAGMENT_SHADER, _Shader.GetFragmentSource(), _Error) : 0;
    // Also reached when the vertex stage failed, since the fragment stage is then skipped;
    // deleting shader 0 does nothing.
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Slots only take effect at link time, so they are bound before glLinkProgram. Names the
    // shader does not use are ignored.
    glBindAttribLocation(id, c_PositionSlot, "a_Position");
    glBindAttribLocation(id, c_NormalSlot, "a_Normal");
    glBindAttribLocation(id, c_UvSlot, "a_Uv");
    glBindAttribLocation(id, c_TangentSlot, "a_Tangent");
    glBindAttribLocation(id, c_ColorSlot, "a_Color");
    glLinkProgram(id);
    // Attached shaders are only marked here and disappear together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        _Error = "the program does not link:\n" + InfoLog(id, true);
        glDeleteProgram(id);
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->id = id;
    ReadLayout(*program);
    return program;
}

} // namespace

Programs::~Programs() {
    for (auto& [key, entry] : m_Entries) {
        if (entry.program) {
            glDeleteProgram(entry.program->id);
        }
    }
}

const Program* Programs::Get(const std::shared_ptr<const Shader>& _Shader) {
    auto it = m_Entries.find(_Shader.get());
    if (it == m_Entries.end()) {
        Entry entry{_Shader, nullptr, {}};
        entry.program = Build(*_Shader, entry.error);
        if (!entry.program) {
            Log::Error("Renderer: shader '", _Shader->GetName(), "': ", entry.error);
        }
        // The entry is stored even when building failed, so that later calls return null without
        // another attempt.
        it = m_Entries.emplace(_Shader.get(), std::move(entry)).first;
    }
    return it->second.program.get();
}

std::string Programs::Prepare(const std::shared_ptr<const Shader>& _Shader) {
    (void)Get(_Shader);
    // Get has just made sure the entry exists, so at cannot throw here.
    return m_Entries.at(_Shader.get()).error;
}

int Programs::Sweep() {
    int removed = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        // The entry itself holds one reference, so a count of one means that nobody else uses the
        // shader.
        if (it->second.shader.use_count() > 1) {
            ++it;
            continue;
        }
        if (it->second.program) {
            glDeleteProgram(it->second.program->id);
        }
        it = m_Entries.erase(it);
        ++removed;
    }
    return removed;
}

} // namespace engine::gles3
