// Drawing a frame with OpenGL ES 3.0: target, per-frame block, scene draws, interface, read-back.
#include "engine/render/backends/gles3/Gles3RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/Gles3.h"
#include "engine/render/backends/gles3/Gles3MaterialBlocks.h"
#include "engine/render/backends/gles3/Gles3Meshes.h"
#include "engine/render/backends/gles3/Gles3Programs.h"
#include "engine/render/backends/gles3/Gles3Textures.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using namespace gles3;

namespace {

// Resources of vanished meshes, materials and textures are released this often (frames).
constexpr std::int64_t c_SweepInterval = 120;
// Upper limit for the multisampled target; BindTarget lowers it if the driver supports fewer
// samples.
constexpr GLint c_OffscreenSamples = 4;

// The per-frame uniform block, in std140 layout (matches FrameData in Shaders/Common.glsl).
struct FrameBlock {
    // Field order and sizes are the layout the shader reads. The three matrices take 64 bytes
    // each, so cameraPosition starts at byte 192, and the six vectors of 16 bytes bring the block
    // to 288. Using only four-component vectors avoids padding between the fields.
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec4 cameraPosition{0.0f};
    glm::vec4 lightDirection{0.0f}; // toward the light
    glm::vec4 lightColor{0.0f};
    glm::vec4 ambientColor{0.0f};
    glm::vec4 time{0.0f};       // seconds, seconds / 20, seconds * 2, 0
    glm::vec4 screenSize{0.0f}; // width, height, 1 / width, 1 / height
};

// The pipeline settings a shader chooses, in the order the brace lists in ApplyState's callers
// rely on. ApplyState compares them one by one with what GL was last given.
struct RenderStateKey {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Off;
    bool depthWrite = true;
    bool depthTest = true;
    bool operator==(const RenderStateKey&) const = default;
};

} // namespace

// Holds the GL side of the backend. The caches for programs, materials, meshes and textures are
// members, while the plain names below are freed by the backend's destructor. It also mirrors part
// of GL's state so that repeated settings can be skipped.
struct Gles3RenderBackend::State {
    Programs programs;
    MaterialBlocks materials;
    Meshes meshes;
    Textures textures;
    Statistics statistics;

    GLuint frameBuffer = 0; // uniform buffer of FrameBlock
    GLuint interfaceArray = 0;
    GLuint interfaceVertices = 0;
    GLuint interfaceIndices = 0;

    // Chooses between the default framebuffer and the image owned here; BindTarget and ReadPixels
    // both follow it.
    bool offscreen = false;
    GLuint targetFramebuffer = 0; // multisampled
    GLuint targetColor = 0;
    GLuint targetDepth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;
    // Size the offscreen image was created with, 0 when there is none.
    int targetWidth = 0;
    int targetHeight = 0;

    // Size of the last rendered frame. It stays 0 until the first Render, which is how ReadPixels
    // knows that there is nothing to read.
    int lastWidth = 0;
    int lastHeight = 0;
    std::int64_t frames = 0;
    // What GL was last told through UseProgram and ApplyState. Code that changes these settings
    // directly must bring the copies back in line, as Render does at its start.
    GLuint currentProgram = 0;
    RenderStateKey currentState;

    // Can run before any target exists, because GL ignores the name 0. Clearing the names and
    // sizes makes BindTarget build a new target.
    void DeleteTarget() {
        glDeleteFramebuffers(1, &targetFramebuffer);
        glDeleteFramebuffers(1, &resolveFramebuffer);
        glDeleteRenderbuffers(1, &targetColor);
        glDeleteRenderbuffers(1, &targetDepth);
        glDeleteRenderbuffers(1, &resolveColor);
        targetFramebuffer = resolveFramebuffer = targetColor = targetDepth = resolveColor = 0;
        targetWidth = targetHeight = 0;
    }

    // Leaves the framebuffer for this frame bound. The offscreen image is kept between frames and
    // rebuilt only when the size changes.
    void BindTarget(int _Width, int _Height) {
        if (!offscreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        if (targetFramebuffer == 0 || targetWidth != _Width || targetHeight != _Height) {
            DeleteTarget();
            GLint maxSamples = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            // With a driver limit of 8 this gives 4 samples, with a limit of 2 it gives 2.
            const GLint samples = std::min(c_OffscreenSamples, maxSamples);
            glGenRenderbuffers(1, &targetColor);
            glBindRenderbuffer(GL_RENDERBUFFER, targetColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _Width, _Height);
            glGenRenderbuffers(1, &targetDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
            // Depth uses the same sample count as colour, since a framebuffer with differing
            // counts is incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, _Width, _Height);
            glGenFramebuffers(1, &targetFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      targetDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("Renderer: the offscreen image of ", _Width, "x", _Height,
                           " cannot be drawn into");
            }
            // glReadPixels cannot read a multisampled framebuffer, so ReadPixels first resolves
            // into this single-sampled image. It needs no depth.
            glGenRenderbuffers(1, &resolveColor);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _Width, _Height);
            glGenFramebuffers(1, &resolveFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
            targetWidth = _Width;
            targetHeight = _Height;
        }
        // Creating the target leaves the resolve framebuffer bound, so the multisampled one is
        // bound again for drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    }

    // Sends GL only the settings that differ from the last ones. _Force sends them regardless, for
    // when the remembered state can no longer be relied on.
    void ApplyState(const RenderStateKey& _State, bool _Force) {
        if (_Force || _State.blend != currentState.blend) {
            switch (_State.blend) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that blending onto an opaque target keeps it
                // opaque. Source alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1; with the colour factors
                // it would be 0.25 + 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                // The colour already contains its alpha, so it is added unscaled and only the
                // destination is dimmed.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // The source is scaled by its alpha and added, while the destination keeps its
                // full strength.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            }
        }
        if (_Force || _State.cull != currentState.cull) {
            if (_State.cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(_State.cull == CullMode::Back ? GL_BACK : GL_FRONT);
            }
        }
        if (_Force || _State.depthTest != currentState.depthTest) {
            if (_State.depthTest) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        if (_Force || _State.depthWrite != currentState.depthWrite) {
            glDepthMask(_State.depthWrite ? GL_TRUE : GL_FALSE);
        }
        currentState = _State;
    }

    // Skips the GL call when the program is already in use. Building a program in mid-frame leaves
    // none in use, but the draw that needed it then passes its new id here and switches.
    void UseProgram(GLuint _Program) {
        if (_Program != currentProgram) {
            glUseProgram(_Program);
            currentProgram = _Program;
            ++statistics.programSwitches;
        }
    }

    void BindSamplers(const Program& _Program, const Shader& _Shader, const Material* _Material,
                      GLuint _Sampler) {
        for (const Program::Sampler& sampler : _Program.samplers) {
            // Without a material or a matching texture this may be null; the shader's default for
            // that name is passed along with it.
            const std::shared_ptr<const Texture> texture =
                _Material != nullptr ? _Material->GetTexture(sampler.name) : nullptr;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler.unit));
            glBindTexture(GL_TEXTURE_2D, textures.Get(texture, _Shader.GetDefaultTexture(sampler.name)));
            // A sampler object overrides the filtering and wrapping stored in the texture, so one
            // texture can tile in the scene and clamp in the interface.
            glBindSampler(static_cast<GLuint>(sampler.unit), _Sampler);
        }
    }

    // Draws in the order of the list without sorting. For each command the program is set before
    // the uniforms, since glUniform calls act on the program in use.
    void DrawScene(const RenderFrame& _Frame) {
        for (const DrawCommand& command : _Frame.draws) {
            const Program* program = programs.Get(command.shader);
            if (program == nullptr) {
                // The build error was logged when the shader was first tried; the remaining
                // commands still draw.
                continue;
            }
            const Shader& shader = *command.shader;
            UseProgram(program->id);
            ApplyState(
                {shader.GetBlendMode(), shader.GetCullMode(), shader.IsDepthWrite(), shader.IsDepthTest()},
                false);
            materials.Bind(*program, shader, command.material);
            BindSamplers(*program, shader, command.material.get(), textures.GetTilingSampler());
            // The location is -1 when the shader does not use the uniform.
            if (program->modelLocation >= 0) {
                glUniformMatrix4fv(program->modelLocation, 1, GL_FALSE, glm::value_ptr(command.model));
            }
            if (program->normalMatrixLocation >= 0) {
                // Normals need the inverse transpose to stay perpendicular under uneven scale: a
                // model scaled by (2, 1, 1) scales its normals by (0.5, 1, 1). Translation plays
                // no part, so the upper 3x3 is enough. The matrix must be invertible.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(command.model)));
                glUniformMatrix3fv(program->normalMatrixLocation, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            // Get may upload the mesh and leave no vertex array bound, so the array is bound after
            // it.
            const Meshes::GpuMesh& mesh = meshes.Get(command.mesh);
            glBindVertexArray(mesh.vertexArray);
            // The null pointer is a byte offset of 0 into the index buffer recorded in the vertex
            // array.
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++statistics.drawCalls;
        }
        glBindVertexArray(0);
    }

    // Draws the interface from one shared vertex and index buffer, with one draw call per batch.
    // Nothing happens when there are no indices, no shader, or a shader that failed to build.
    void DrawInterface(const RenderFrame& _Frame) {
        if (_Frame.interfaceIndices.empty() || !_Frame.interfaceShader) {
            return;
        }
        const Program* program = programs.Get(_Frame.interfaceShader);
        if (program == nullptr) {
            return;
        }
        // The layout is recorded once. The vertex array remembers the buffer names, so the
        // contents can be replaced each frame without setting up the attributes again.
        if (interfaceArray == 0) {
            glGenVertexArrays(1, &interfaceArray);
            glGenBuffers(1, &interfaceVertices);
            glGenBuffers(1, &interfaceIndices);
            glBindVertexArray(interfaceArray);
            glBindBuffer(GL_ARRAY_BUFFER, interfaceVertices);
            const GLsizei stride = sizeof(InterfaceVertex);
            glEnableVertexAttribArray(c_PositionSlot);
            // Positions have two components; GL supplies 0 for z and 1 for w.
            glVertexAttribPointer(c_PositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(InterfaceVertex, position)));
            glEnableVertexAttribArray(c_UvSlot);
            glVertexAttribPointer(c_UvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(InterfaceVertex, uv)));
            glEnableVertexAttribArray(c_ColorSlot);
            glVertexAttribPointer(c_ColorSlot, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(InterfaceVertex, color)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, interfaceIndices);
        }
        glBindVertexArray(interfaceArray);
        // Orphaning the buffers each frame keeps the driver from waiting on last frame's draws.
        glBindBuffer(GL_ARRAY_BUFFER, interfaceVertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_Frame.interfaceVertices.size() * sizeof(InterfaceVertex)),
                     _Frame.interfaceVertices.data(), GL_STREAM_DRAW);
        // The index buffer needs no binding here, because binding the vertex array brought it
        // back.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_Frame.interfaceIndices.size() * sizeof(std::uint32_t)),
                     _Frame.interfaceIndices.data(), GL_STREAM_DRAW);
        const Shader& shader = *_Frame.interfaceShader;
        UseProgram(program->id);
        // Only the blend mode comes from the shader. Culling and both depth settings are off, so
        // triangles of either winding show and batches cover one another in list order.
        ApplyState({shader.GetBlendMode(), CullMode::Off, false, false}, false);
        for (const InterfaceBatch& batch : _Frame.interfaceBatches) {
            // Each sampler of the program gets the batch's own texture, whatever its name, with
            // white as the default.
            for (const Program::Sampler& sampler : program->samplers) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler.unit));
                glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture, DefaultTexture::White));
                glBindSampler(static_cast<GLuint>(sampler.unit), textures.GetClampedSampler());
            }
            // The start is given in bytes: a batch whose firstIndex is 6 begins at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) *
                                                         sizeof(std::uint32_t)));
            ++statistics.drawCalls;
        }
        glBindVertexArray(0);
    }

    // Fills the values shared by the frame's draws and attaches them to the binding point that
    // ReadLayout connected to the frame block. It has to run before the first draw.
    void UploadFrameBlock(const RenderFrame& _Frame) {
        FrameBlock block;
        block.view = _Frame.view.view;
        block.projection = _Frame.view.projection;
        // Vectors are multiplied from the right, so the view is applied before the projection.
        block.viewProjection = _Frame.view.projection * _Frame.view.view;
        block.cameraPosition = glm::vec4(_Frame.view.position, 1.0f);
        // The light's direction points away from it, while the block holds the direction toward
        // it; w is 0 because it is not a position.
        block.lightDirection = glm::vec4(-_Frame.light.direction, 0.0f);
        block.lightColor = _Frame.light.color.ToVector4();
        block.ambientColor = _Frame.light.ambient.ToVector4();
        block.time = glm::vec4(_Frame.time, _Frame.time / 20.0f, _Frame.time * 2.0f, 0.0f);
        // At least 1, so that the reciprocals below never divide by zero.
        const float width = static_cast<float>(std::max(_Frame.width, 1));
        const float height = static_cast<float>(std::max(_Frame.height, 1));
        block.screenSize = glm::vec4(width, height, 1.0f / width, 1.0f / height);
        if (frameBuffer == 0) {
            glGenBuffers(1, &frameBuffer);
        }
        glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, c_FrameBinding, frameBuffer);
    }
};

// Makes a GL call, so the context must be current before a backend is constructed.
Gles3RenderBackend::Gles3RenderBackend() : m_State(std::make_unique<State>()) {
    // Front faces turn clockwise on screen, as the engine's meshes are wound.
    glFrontFace(GL_CW);
}

Gles3RenderBackend::~Gles3RenderBackend() {
    // Frees the names held directly in State; the caches release their own objects afterwards,
    // when m_State is destroyed. The context must still be current through both.
    State& state = *m_State;
    state.DeleteTarget();
    glDeleteBuffers(1, &state.frameBuffer);
    glDeleteVertexArrays(1, &state.interfaceArray);
    glDeleteBuffers(1, &state.interfaceVertices);
    glDeleteBuffers(1, &state.interfaceIndices);
}

// Draws one frame: bind the target, reset the state, clear, upload the frame block, then draw the
// scene and the interface over it. The statistics cover this frame only, and resources are swept
// at intervals at the end.
void Gles3RenderBackend::Render(const RenderFrame& _Frame) {
    State& state = *m_State;
    // The caches count uploads over their whole life, so the totals are noted here and subtracted
    // at the end: 10 before and 12 after means 2 in this frame.
    const int materialUploads = state.materials.GetUploadCount();
    const int meshUploads = state.meshes.GetUploadCount();
    const int textureUploads = state.textures.GetUploadCount();
    state.statistics = Statistics{};
    // An empty size becomes 1, so that the target can still be created.
    const int width = std::max(_Frame.width, 1);
    const int height = std::max(_Frame.height, 1);
    state.BindTarget(width, height);
    state.lastWidth = width;
    state.lastHeight = height;
    glViewport(0, 0, width, height);
    // Another user of the context may have changed anything: start from a known state.
    state.currentProgram = 0;
    glUseProgram(0);
    // Forced, because the remembered state may no longer match GL. Depth writes must be on before
    // the clear: glClear obeys the depth mask, which the previous frame's interface may have left
    // off.
    state.ApplyState({BlendMode::Off, CullMode::Back, true, true}, true);
    // Without a camera the picture is black, and the interface is still drawn.
    const Color background = _Frame.hasCamera ? _Frame.view.background : Color::Black;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    state.UploadFrameBlock(_Frame);
    if (_Frame.hasCamera) {
        state.DrawScene(_Frame);
    }
    state.DrawInterface(_Frame);
    state.statistics.materialUploads = state.materials.GetUploadCount() - materialUploads;
    state.statistics.meshUploads = state.meshes.GetUploadCount() - meshUploads;
    state.statistics.textureUploads = state.textures.GetUploadCount() - textureUploads;
    // True at frames 120, 240 and so on. Sweeping comes after the draws, so nothing is released
    // while this frame is still issuing them.
    if (++state.frames % c_SweepInterval == 0) {
        state.meshes.Sweep();
        state.materials.Sweep();
        state.textures.Sweep();
        // Buffers are marked stale only if a program really went; doing it at each sweep would
        // rewrite unchanged materials for nothing.
        if (state.programs.Sweep() > 0) {
            state.materials.ForgetPrograms();
        }
    }
}

// Builds the shader ahead of its first draw and turns an error into a load failure naming the
// shader's description and its source file. A later Render reuses the cached result.
LoadResult<> Gles3RenderBackend::PrepareShader(const std::shared_ptr<const Shader>& _Shader) {
    const std::string error = m_State->programs.Prepare(_Shader);
    if (error.empty()) {
        return {};
    }
    return LoadResult<>::Failure(LoadErrorKind::BadContent, "Shaders/" + _Shader->GetName() + ".json: " +
                                                                _Shader->GetSourceFile() + ": " + error);
}

// Copies the last rendered frame into _Out, or returns false and leaves it untouched if nothing
// was rendered yet. It reads from the framebuffer chosen by the current offscreen setting, so that
// must not change between Render and this call.
bool Gles3RenderBackend::ReadPixels(Texture& _Out) {
    State& state = *m_State;
    if (state.lastWidth == 0) {
        return false;
    }
    const int width = state.lastWidth;
    const int height = state.lastHeight;
    if (state.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, state.targetFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.resolveFramebuffer);
        // Averages the samples into the single-sampled image. Resolving requires equal source and
        // destination rectangles, so the size is the same on both sides.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, state.resolveFramebuffer);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    // The width is widened before multiplying, so the whole product is computed in std::size_t and
    // not in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * Texture::c_BytesPerPixel);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, and the rows are passed on in that order.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The picture is opaque whatever alpha the shaders left in the target.
    for (std::size_t i = 3; i < pixels.size(); i += Texture::c_BytesPerPixel) {
        // Starting at 3 and stepping by whole pixels touches only the alpha bytes.
        pixels[i] = 255;
    }
    _Out = Texture({}, width, height, std::move(pixels));
    return true;
}

// Takes effect at the next Render. An existing offscreen image is kept, so switching back at the
// same size reuses it.
void Gles3RenderBackend::SetOffscreen(bool _Offscreen) {
    m_State->offscreen = _Offscreen;
}
bool Gles3RenderBackend::IsOffscreen() const {
    return m_State->offscreen;
}
// Refers to the live values, which the next Render resets; copy them to keep a frame's figures.
const Gles3RenderBackend::Statistics& Gles3RenderBackend::GetStatistics() const {
    return m_State->statistics;
}
void Gles3RenderBackend::Finish() {
    // Waits until the GPU has completed the commands issued so far, not just accepted them.
    glFinish();
}

std::string Gles3RenderBackend::GetDriverDescription() const {
    const auto text = [](GLenum _Name) {
        const GLubyte* value = glGetString(_Name);
        // glGetString returns null on failure, for instance without a current context, and a
        // std::string must not be built from null.
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

} // namespace engine
