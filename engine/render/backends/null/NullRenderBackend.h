// The backend of headless runs and tests: draws nothing and keeps the last frame it was given, so that
// tests can read exactly what would have been drawn.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    [[nodiscard]] std::string_view GetName() const override { return "null"; }
    void Render(const RenderFrame& _Frame) override;
    [[nodiscard]] bool ReadPixels(Texture& _Out) override;

    [[nodiscard]] const RenderFrame& GetLastFrame() const { return m_LastFrame; }
    [[nodiscard]] std::int64_t GetFrameCount() const { return m_FrameCount; }

private:
    RenderFrame m_LastFrame;
    std::int64_t m_FrameCount = 0;
};

} // namespace engine
