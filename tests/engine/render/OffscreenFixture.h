// Fixture for tests that look at real pixels: one EGL surfaceless context and GLES 3 backend for the
// whole suite, a small screen, and pixel helpers. A machine with no usable EGL display at all skips
// the pixel tests with EGL's reason; any later failure (config, context) is a real fault and fails.
// scripts/setup installs Mesa's EGL and software driver, so CI always runs them.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine::test {

class OffscreenFixture : public EngineFixture {
protected:
    static constexpr int c_Width = 64;
    static constexpr int c_Height = 64;

    static void SetUpTestSuite() { s_Renderer = OffscreenRenderer::Create(s_Error); }
    static void TearDownTestSuite() { s_Renderer.reset(); }

    void SetUp() override {
        EngineFixture::SetUp();
        if (s_Renderer == nullptr && HasNoEglDisplay(s_Error)) {
            GTEST_SKIP() << "this machine has no EGL display for offscreen drawing: " << s_Error;
        }
        ASSERT_NE(s_Renderer, nullptr) << "no offscreen OpenGL ES 3 context: " << s_Error;
        Screen::SetSize(c_Width, c_Height);
    }

    // The first steps of opening EGL failed: there is no display to draw with, not a broken one.
    [[nodiscard]] static bool HasNoEglDisplay(const std::string& _Error) {
        return _Error.starts_with("EGL has no") || _Error.find("eglInitialize") != std::string::npos;
    }

    [[nodiscard]] static Texture Capture() { return s_Renderer->Capture(); }
    [[nodiscard]] static Gles3RenderBackend& Backend() { return s_Renderer->GetBackend(); }

    // The pixel under a screen point (pixels from the bottom-left).
    [[nodiscard]] static Color PixelAt(const Texture& _Image, float _X, float _Y) {
        const int x = std::clamp(static_cast<int>(_X), 0, _Image.GetWidth() - 1);
        const int y = std::clamp(static_cast<int>(_Y), 0, _Image.GetHeight() - 1);
        const std::size_t at =
            (static_cast<std::size_t>(y) * _Image.GetWidth() + x) * Texture::c_BytesPerPixel;
        const auto& p = _Image.GetPixels();
        return Color(p[at] / 255.0f, p[at + 1] / 255.0f, p[at + 2] / 255.0f, p[at + 3] / 255.0f);
    }

    [[nodiscard]] static float Luminance(const Color& _Color) {
        return 0.299f * _Color.r + 0.587f * _Color.g + 0.114f * _Color.b;
    }

    static void ExpectColorNear(const Color& _Actual, const Color& _Expected, float _Tolerance,
                                const char* _What) {
        EXPECT_NEAR(_Actual.r, _Expected.r, _Tolerance) << _What << ": red";
        EXPECT_NEAR(_Actual.g, _Expected.g, _Tolerance) << _What << ": green";
        EXPECT_NEAR(_Actual.b, _Expected.b, _Tolerance) << _What << ": blue";
    }

    static inline std::unique_ptr<OffscreenRenderer> s_Renderer;
    static inline std::string s_Error;
};

} // namespace engine::test
