// Desktop clock: the operating system's current local time.
#pragma once

#include "engine/platform/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    [[nodiscard]] DateTime Now() const override;
};

} // namespace engine
