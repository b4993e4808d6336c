// navigator.vibrate, or a log line where the browser has no vibration.
#include "engine/platform/web/VibrationHapticService.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, crepe_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(void, crepe_vibrate, (int _Milliseconds), {
    try {
        // The call's result is ignored, so a pulse the browser declines passes silently.
        navigator.vibrate(_Milliseconds);
    } catch (error) {
    }
});
// clang-format on

namespace engine {

// The member is set before the body runs, so the log line already reports the probe's answer. The
// probe is not repeated later.
VibrationHapticService::VibrationHapticService() : m_CanVibrate(crepe_can_vibrate() != 0) {
    Log::Info("Haptics: ",
              m_CanVibrate ? "the browser's vibration" : "this browser cannot vibrate; impacts are logged");
}

void VibrationHapticService::Play(HapticKind _Kind) {
    if (!m_CanVibrate) {
        Log::Info("Haptic: ", HapticKindName(_Kind));
        return;
    }
    // Only HeavyImpact gets the 45 ms pulse; every other kind gets 15 ms.
    crepe_vibrate(_Kind == HapticKind::HeavyImpact ? c_HeavyMilliseconds : c_LightMilliseconds);
}

} // namespace engine
