// Offscreen drawing and screenshots.
#include "engine/render/backends/gles3/OffscreenRenderer.h"

#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace engine {

// Pairs an EGL context with a GLES 3 backend that draws offscreen. Without a context no renderer
// is made, and drawing and preparing assets make the context current first, since another one may
// have become current between calls.
std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& _Error) {
    std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::Create(_Error);
    if (!context) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(context)));
}

// m_Context is declared before m_Backend, so the context exists by the time the backend is
// constructed.
OffscreenRenderer::OffscreenRenderer(std::unique_ptr<EglOffscreenContext> _Context)
    : m_Context(std::move(_Context)), m_Backend(std::make_unique<Gles3RenderBackend>()) {
    m_Backend->SetOffscreen(true);
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects go while their context is still current.
    m_Context->MakeCurrent();
    m_Backend.reset();
}

Texture OffscreenRenderer::Render(const RenderFrame& _Frame) {
    m_Context->MakeCurrent();
    m_Backend->Render(_Frame);
    Texture image;
    (void)m_Backend->ReadPixels(image);
    return image;
}

Texture OffscreenRenderer::Capture() {
    return Render(Renderer::BuildFrame());
}

LoadResult<> OffscreenRenderer::PrepareAssets() {
    m_Context->MakeCurrent();
    return Renderer::PrepareAssets(*m_Backend);
}

bool OffscreenRenderer::SaveScreenshot(const std::filesystem::path& _File, std::string& _Error) {
    return Png::Write(_File, Capture(), _Error);
}

} // namespace engine
