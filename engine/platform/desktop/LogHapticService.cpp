// Logs haptic impacts at info level.
#include "engine/platform/desktop/LogHapticService.h"

#include "engine/core/Log.h"

namespace engine {

void LogHapticService::Play(HapticKind _Kind) {
    Log::Info("Haptic: ", HapticKindName(_Kind));
}

} // namespace engine
