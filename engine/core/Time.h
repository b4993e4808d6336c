// Game time. Seconds since the app started (it continues across scene loads), the last frame's
// duration and the frame count. The frame loop advances it; the desktop uses real time, headless runs
// and tests a fixed step so that runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double c_DefaultFixedStep = 1.0 / 60.0;
    // Accumulated fixed steps drift by a few ulps; a moment reached within this counts as reached, so
    // something timed at N steps happens after exactly N frames.
    static constexpr double c_Tolerance = 1e-6;

    [[nodiscard]] static float GetTime() { return static_cast<float>(s_Time); }
    [[nodiscard]] static double GetTimeAsDouble() { return s_Time; }
    [[nodiscard]] static float GetDeltaTime() { return s_DeltaTime; }
    // Frames begun since the app started; the first frame is 1.
    [[nodiscard]] static std::int64_t GetFrameCount() { return s_FrameCount; }
    [[nodiscard]] static float GetRealtimeSinceStartup() { return static_cast<float>(s_Realtime); }

    // The progress (0 at the start, 1 at the end) of a timed motion after this frame; a zero or
    // negative duration ends the motion at once rather than dividing by zero.
    [[nodiscard]] static float Advance(float _Progress, float _Duration) {
        return _Duration > 0.0f ? _Progress + s_DeltaTime / _Duration : 1.0f;
    }

    // Called by the frame loop at the start of each frame.
    static void BeginFrame(double _DeltaTime, double _RealDelta);
    // Back to zero; for tests and a fresh app start.
    static void Reset();

private:
    static inline double s_Time = 0.0;
    static inline double s_Realtime = 0.0;
    static inline float s_DeltaTime = 0.0f;
    static inline std::int64_t s_FrameCount = 0;
};

} // namespace engine
