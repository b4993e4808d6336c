// Desktop haptics without a device: each impact becomes an info line, so a run still shows when the
// game asked for one.
#pragma once

#include "engine/platform/HapticService.h"

namespace engine {

class LogHapticService final : public HapticService {
public:
    // Logs "Haptic: <kind name>".
    void Play(HapticKind _Kind) override;
};

} // namespace engine
