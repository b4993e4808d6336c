// The OpenGL ES 3.0 backend (WebGL2's calls and shading language): draws into the window or offscreen
// into its own multisampled image; meshes, textures and material parameters are uploaded only when new
// or changed. Its GL context must stay current for its whole life.
#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

class Gles3RenderBackend final : public RenderBackend {
public:
    // Counts of the last frame, to check that unchanged things are not uploaded again.
    struct Statistics {
        int drawCalls = 0;
        int programSwitches = 0;
        int materialUploads = 0;
        int meshUploads = 0;
        int textureUploads = 0;
    };

    Gles3RenderBackend();
    ~Gles3RenderBackend() override;

    [[nodiscard]] std::string_view GetName() const override { return "gles3"; }
    void Render(const RenderFrame& _Frame) override;
    [[nodiscard]] bool ReadPixels(Texture& _Out) override;
    [[nodiscard]] LoadResult<> PrepareShader(const std::shared_ptr<const Shader>& _Shader) override;

    // Offscreen: draw into the backend's own image instead of the window (default: the window).
    void SetOffscreen(bool _Offscreen);
    [[nodiscard]] bool IsOffscreen() const;
    [[nodiscard]] const Statistics& GetStatistics() const;
    // Blocks until the GPU has finished everything asked of it (for timing).
    void Finish();
    // The GL driver's renderer and version strings.
    [[nodiscard]] std::string GetDriverDescription() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace engine
