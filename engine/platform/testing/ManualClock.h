// Test double clock: shows a set time that moves only when told to.
#pragma once

#include "engine/platform/Clock.h"

#include <cstdint>

namespace engine {

class ManualClock final : public Clock {
public:
    explicit ManualClock(const DateTime& _Start) : m_UnixSeconds(_Start.ToUnixSeconds()) {}

    [[nodiscard]] DateTime Now() const override { return DateTime::FromUnixSeconds(m_UnixSeconds); }

    void Set(const DateTime& _Now) { m_UnixSeconds = _Now.ToUnixSeconds(); }
    // Moves on by real elapsed seconds (negative goes back), so TotalSecondsBetween of two readings
    // matches what was advanced, across midnight or a daylight-saving change alike.
    void Advance(std::int64_t _Seconds) { m_UnixSeconds += _Seconds; }

private:
    std::int64_t m_UnixSeconds = 0;
};

} // namespace engine
