// Reads the system time and converts it to local date and time.
#include "engine/platform/desktop/SystemClock.h"

#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    return DateTime::FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}

} // namespace engine
