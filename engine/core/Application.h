// Process-wide application settings and the quit request.
#pragma once

namespace engine {

class Application {
public:
    // Frames per second the desktop loop aims for; headless runs ignore it (fixed step).
    static void SetTargetFrameRate(int _FramesPerSecond) { s_TargetFrameRate = _FramesPerSecond; }
    [[nodiscard]] static int GetTargetFrameRate() { return s_TargetFrameRate; }

    // Asks the frame loop to stop after the current frame.
    static void Quit() { s_QuitRequested = true; }
    [[nodiscard]] static bool IsQuitRequested() { return s_QuitRequested; }
    static void ResetQuit() { s_QuitRequested = false; }

private:
    static inline int s_TargetFrameRate = 60;
    static inline bool s_QuitRequested = false;
};

} // namespace engine
