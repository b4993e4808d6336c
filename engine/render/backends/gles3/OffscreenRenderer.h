// Draws the scene into an image with no window: an EGL surfaceless context plus the GLES 3 backend in
// offscreen mode. Headless screenshots, the pixel tests and the drawing benchmark use it.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/EglOffscreenContext.h"
#include "engine/render/backends/gles3/Gles3RenderBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class OffscreenRenderer {
public:
    // Null with the reason in _Error when no GLES 3 context can be made.
    [[nodiscard]] static std::unique_ptr<OffscreenRenderer> Create(std::string& _Error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws _Frame and returns its pixels (rows bottom first).
    [[nodiscard]] Texture Render(const RenderFrame& _Frame);
    // Draws the scene as it is now, at the screen size.
    [[nodiscard]] Texture Capture();
    // Renderer::PrepareAssets on this renderer's backend.
    [[nodiscard]] LoadResult<> PrepareAssets();
    // Capture written as a PNG file; false with a message.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& _File, std::string& _Error);

    [[nodiscard]] Gles3RenderBackend& GetBackend() { return *m_Backend; }

private:
    explicit OffscreenRenderer(std::unique_ptr<EglOffscreenContext> _Context);

    std::unique_ptr<EglOffscreenContext> m_Context;
    std::unique_ptr<Gles3RenderBackend> m_Backend;
};

} // namespace engine
