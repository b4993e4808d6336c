/*
 * Advances the clocks and the frame count, taking a negative delta as zero so that time never runs
 * backwards.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double _DeltaTime, double _RealDelta) {
    const double delta = _DeltaTime < 0.0 ? 0.0 : _DeltaTime;
    s_Time += delta;
    s_Realtime += _RealDelta < 0.0 ? 0.0 : _RealDelta;
    s_DeltaTime = static_cast<float>(delta);
    ++s_FrameCount;
}

void Time::Reset() {
    s_Time = 0.0;
    s_Realtime = 0.0;
    s_DeltaTime = 0.0f;
    s_FrameCount = 0;
}

} // namespace engine
