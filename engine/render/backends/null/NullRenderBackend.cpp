// The null backend keeps the frame and draws nothing.
#include "engine/render/backends/null/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const RenderFrame& _Frame) {
    m_LastFrame = _Frame;
    ++m_FrameCount;
}

bool NullRenderBackend::ReadPixels(Texture&) {
    return false;
}

} // namespace engine
