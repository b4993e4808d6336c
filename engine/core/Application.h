// Process-wide application settings and the quit request.
#pragma once

namespace engine {

class Application {
public:
    static constexpr int c_DefaultTargetFrameRate = 60;

    // Frames per second the desktop loop aims for; headless runs ignore it (fixed step).
    static void SetTargetFrameRate(int _FramesPerSecond) { s_TargetFrameRate = _FramesPerSecond; }
    [[nodiscard]] static int GetTargetFrameRate() { return s_TargetFrameRate; }

    // Asks the frame loop to stop after the current frame.
    static void Quit() { s_QuitRequested = true; }
    [[nodiscard]] static bool IsQuitRequested() { return s_QuitRequested; }
    // The default frame rate and no quit request.
    static void Reset() {
        s_TargetFrameRate = c_DefaultTargetFrameRate;
        s_QuitRequested = false;
    }

private:
    static inline int s_TargetFrameRate = c_DefaultTargetFrameRate;
    static inline bool s_QuitRequested = false;
};

} // namespace engine
