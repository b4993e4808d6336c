// The seam between the renderer and a graphics API. A backend draws a RenderFrame into its target (the
// window or an offscreen image) and can read the last frame back. Implementations: OpenGL ES 3
// (backends/gles3) and the null backend for headless runs and tests (backends/null). Main thread only.
#pragma once

#include "engine/assets/LoadResult.h"

#include <memory>
#include <string_view>

namespace engine {

struct RenderFrame;
class Shader;
class Texture;

class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    [[nodiscard]] virtual std::string_view GetName() const = 0;
    virtual void Render(const RenderFrame& _Frame) = 0;
    // The last rendered frame as RGBA pixels, rows bottom first; false when the backend keeps none.
    [[nodiscard]] virtual bool ReadPixels(Texture& _Out) = 0;
    // Makes _Shader ready to draw with (a GL backend compiles and links it), or says why it cannot be.
    // Backends that compile nothing take every shader.
    [[nodiscard]] virtual LoadResult<> PrepareShader(const std::shared_ptr<const Shader>& _Shader) {
        (void)_Shader;
        return {};
    }
};

} // namespace engine
