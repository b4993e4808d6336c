// Pictures from scenarios: with CREPE_SCREENSHOT_DIR set, WriteScreenshot draws the current frame
// offscreen and writes it there under the given name (needs offscreen EGL); otherwise it does nothing.
#pragma once

#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace crepe::test {

inline void WriteScreenshot(const std::string& _Name) {
    const char* dir = std::getenv("CREPE_SCREENSHOT_DIR");
    if (dir == nullptr) {
        return;
    }
    std::string error;
    std::unique_ptr<engine::OffscreenRenderer> offscreen = engine::OffscreenRenderer::Create(error);
    ASSERT_NE(offscreen, nullptr) << error;
    const engine::Texture image = offscreen->Render(engine::Renderer::BuildFrame());
    ASSERT_TRUE(engine::Png::Write(std::string(dir) + "/" + _Name, image, error)) << error;
}

} // namespace crepe::test
