// A clock that reads another clock moved by a fixed number of seconds: the game can be run "later"
// (or earlier) than the machine's time, for example to try coins earned while away.
#pragma once

#include "engine/platform/Clock.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class OffsetClock final : public Clock {
public:
    OffsetClock(std::unique_ptr<Clock> _Source, std::int64_t _OffsetSeconds)
        : m_Source(std::move(_Source)), m_OffsetSeconds(_OffsetSeconds) {}

    [[nodiscard]] DateTime Now() const override {
        return DateTime::FromUnixSeconds(m_Source->Now().ToUnixSeconds() + m_OffsetSeconds);
    }
    [[nodiscard]] std::int64_t GetOffsetSeconds() const { return m_OffsetSeconds; }

private:
    std::unique_ptr<Clock> m_Source;
    std::int64_t m_OffsetSeconds = 0;
};

} // namespace engine
