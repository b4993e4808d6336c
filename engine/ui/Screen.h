// Size of the screen (window or offscreen image) in pixels. The platform layer sets it when the window
// opens or is resized; until then it is a portrait phone screen, so headless runs lay the interface out
// as on a phone.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    static constexpr int c_DefaultWidth = 1080;
    static constexpr int c_DefaultHeight = 1920;

    [[nodiscard]] static int GetWidth() { return s_Width; }
    [[nodiscard]] static int GetHeight() { return s_Height; }
    [[nodiscard]] static glm::vec2 GetSize() {
        return {static_cast<float>(s_Width), static_cast<float>(s_Height)};
    }
    // Non-positive sizes are raised to one pixel.
    static void SetSize(int _Width, int _Height) {
        s_Width = _Width > 0 ? _Width : 1;
        s_Height = _Height > 0 ? _Height : 1;
    }
    static void Reset() { SetSize(c_DefaultWidth, c_DefaultHeight); }

private:
    static inline int s_Width = c_DefaultWidth;
    static inline int s_Height = c_DefaultHeight;
};

} // namespace engine
